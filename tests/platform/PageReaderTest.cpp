// SPDX-License-Identifier: MIT
#include "TestSupport.h"
#include "platform/Component.h"
#include "platform/Control.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/MainMenu.h"
#include "platform/MenuItem.h"
#include "platform/page/PageReader.h"
#include "platform/SizeConstraints.h"
#include "platform/StdClasses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

#include <sys/stat.h>

// A small window class with handlers, standing for a page's form.
class TTestForm : public TForm
{
    Q_OBJECT

public:
    // Every sender passed to Handle, in call order; tests compare it to see when events fire and
    // from whom.
    QList<QObject *> Senders;
    // When set, Handle throws after recording the sender, so a handler's failure can be followed
    // to the message shown for it.
    bool Throw = false;

public slots:
    // Takes the sender, which makes it fit events such as OnChange and OnCreate that pass one, so
    // pages can bind it by name.
    void Handle(QObject *Sender)
    {
        Senders.append(Sender);
        if (Throw)
            throw std::runtime_error("handler failed");
    }
    // Takes no arguments, so binding it to an event that passes a sender is refused (see "handler
    // without sender").
    void NoSender() {}
};

// Records whether it was being loaded when its property was set.
class TProbe : public QWidget, public TControlProps<TProbe>
{
    Q_OBJECT
    T_PUBLISH_CONTROL
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(uchar Byte MEMBER Byte)
    Q_PROPERTY(TColor Color MEMBER Color)
    Q_PROPERTY(QByteArray Data MEMBER Data)
    // Ranged by their names, whichever class publishes them.
    Q_PROPERTY(int ItemHeight MEMBER ItemHeight)
    Q_PROPERTY(int MemoHeight MEMBER MemoHeight)
    Q_PROPERTY(int BevelWidth MEMBER BevelWidth)
    Q_PROPERTY(int BorderWidth MEMBER BorderWidth)
    Q_PROPERTY(TSizeConstraints *Constraints READ Constraints)

public:
    explicit TProbe(QWidget *parent = nullptr) : QWidget(parent) {}
    TSizeConstraints *Constraints() { return &FConstraints; }
    int Value() const { return FValue; }
    // 13 throws, to show that a setter's exception becomes the page error for that line; any other
    // value is stored, and the loading state at that moment is recorded.
    void setValue(int v)
    {
        if (v == 13)
            throw std::runtime_error("13 is unlucky");
        FValue = v;
        LoadingWhenSet = IsLoading(this);
    }
    // Invokable so the reader can call it once the values are set; the tests expect one call, made
    // after loading has already ended.
    Q_INVOKABLE void Loaded() { LoadingWhenLoaded = IsLoading(this); ++LoadedCalls; }

    bool LoadingWhenSet = false;
    // Starts true, so a Loaded that never runs leaves this true and fails the check that it reads
    // false.
    bool LoadingWhenLoaded = true;
    int LoadedCalls = 0;
    uchar Byte = 0;
    // Rows in the number test that do not set Color expect this default back.
    TColor Color = Colors::clBtnFace;
    QByteArray Data;
    // These start at 0, the lower end of the range the reader gives each of them.
    int ItemHeight = 0;
    int MemoHeight = 0;
    int BevelWidth = 0;
    int BorderWidth = 0;

private:
    int FValue = 0;
    // Handed to the page through the read-only Constraints property; a page sets its parts, as in
    // Constraints.MinWidth, and cannot replace it.
    TSizeConstraints FConstraints{this};
};

// A component with nothing to it, so that a page of many costs little more
// than their names.
class TNothing : public QObject
{
    Q_OBJECT

public:
    explicit TNothing(QObject *parent = nullptr) : QObject(parent) {}
};

namespace {

// Registers the classes once for the whole suite and gives each test a fresh TTestForm to load
// into.
class PageReader : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Registration comes before any page is read; a class left unregistered, such as TGauge,
        // makes the page fail as "Unknown class".
        RegisterStdClasses();
        // The probe and TNothing are added so that pages can name them.
        TPageReader::RegisterClass<TProbe>();
        TPageReader::RegisterClass<TNothing>();
    }

    // The name "test.page" starts every error message, followed by the page line, as in
    // "test.page:2: ...".
    void load(const QString &text) { TPageReader::LoadFromText(&form, text, QStringLiteral("test.page")); }

    TTestForm form;
};

// A quote is written doubled ('') or as #39, so the caption reads It's a 'test'; $10 is
// hexadecimal for 16; Menu = Menu1 names a component declared further down; the line starting with
// // is skipped.
const char *goodPage = R"(// comments are allowed
object Form: TTestForm
  Caption = 'It''s a '#39'test'#39
  Color = clWhite
  Font.Height = -11
  Menu = Menu1
  OnCreate = Handle
  object Probe: TProbe
    Left = 5
    Top = 6
    Width = 70
    Height = 20
    Value = -3
    Anchors = [akLeft, akBottom]
    object Inner: TLabel
      Caption = 'x'
      AutoSize = False
      Alignment = taCenter
    end
  end
  object Edit1: TEdit
    Text = ''
    Tag = $10
    OnChange = Handle
  end
  object Menu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
    end
  end
end
)";

TEST_F(PageReader, BuildsTheTreeWithItsValuesReferencesAndBindings)
{
    load(QString::fromLatin1(goodPage));
    EXPECT_EQ(form.objectName(), QStringLiteral("Form"));
    EXPECT_EQ(form.Caption(), QStringLiteral("It's a 'test'"));
    EXPECT_EQ(form.Color(), 0xFFFFFF);
    EXPECT_EQ(form.Font()->Height(), -11);

    auto *probe = form.findChild<TProbe *>(QStringLiteral("Probe"));
    ASSERT_NE(probe, nullptr);
    // Controls are placed in the form's ClientArea, not on the form itself.
    EXPECT_EQ(probe->parentWidget(), form.ClientArea());
    EXPECT_EQ(probe->geometry(), QRect(5, 6, 70, 20));
    EXPECT_EQ(probe->Value(), -3);
    // IsLoading holds while values are set and is cleared before Loaded runs, which is called
    // exactly once.
    EXPECT_TRUE(probe->LoadingWhenSet) << "components can tell they are being loaded";
    EXPECT_FALSE(probe->LoadingWhenLoaded);
    EXPECT_EQ(probe->LoadedCalls, 1);
    EXPECT_FALSE(IsLoading(probe));

    auto *inner = form.findChild<TLabel *>(QStringLiteral("Inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->parentWidget(), probe);
    EXPECT_EQ(inner->Alignment(), Vcl::taCenter);

    auto *edit = form.findChild<TEdit *>(QStringLiteral("Edit1"));
    EXPECT_EQ(edit->Tag(), 16);
    EXPECT_TRUE(form.Senders.isEmpty()) << "events are bound after the values are set";
    // Once the page is loaded, changing the text fires OnChange with the edit as its sender.
    edit->setText(QStringLiteral("typed"));
    EXPECT_EQ(form.Senders, QList<QObject *>{edit});

    // The reference resolves even though Menu1 is declared after the line that names it.
    EXPECT_EQ(form.Menu(), form.findChild<TMainMenu *>(QStringLiteral("Menu1")));
    EXPECT_EQ(form.Menu()->Count(), 1);
    EXPECT_EQ(form.Menu()->Items(0)->Caption(), QStringLiteral("&File"));
}

TEST_F(PageReader, AHandlersExceptionIsReportedWhereItIsCalled)
{
    // boxes.Shown holds each message box shown while it exists, so no real box opens.
    TRecordingMessageBoxes boxes;
    load(QString::fromLatin1(goodPage));
    form.Throw = true;
    auto *edit = form.findChild<TEdit *>(QStringLiteral("Edit1"));
    // The handler's exception must not come out of setText.
    EXPECT_NO_THROW(edit->setText(QStringLiteral("boom")));
    // Posted events are delivered before the count, so a report queued by the failing call is
    // counted.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("handler failed"));
}

// name gives the test its suffix, page is the whole text, and message is the exact what()
// expected.
struct BrokenCase
{
    const char *name;
    const char *page;
    const char *message;
};

const BrokenCase brokenCases[] = {
    {"unknown class", "object Form: TTestForm\n  object Gauge1: TGauge\n  end\nend",
     "test.page:2: Unknown class 'TGauge' of component 'Gauge1'"},
    {"unknown property", "object Form: TTestForm\n  object L1: TLabel\n    Colour = 5\n  end\nend",
     "test.page:3: Unknown property 'Colour' of L1 (TLabel)"},
    {"unknown sub-property", "object Form: TTestForm\n  Font.Weight = 5\nend",
     "test.page:2: Unknown property 'Font.Weight' of Form (TTestForm)"},
    {"unknown enumeration value", "object Form: TTestForm\n  object L1: TLabel\n    Alignment = taMiddle\n  end\nend",
     "test.page:3: Unknown value 'taMiddle' of property 'Alignment' of L1 (TLabel)"},
    {"unknown set element", "object Form: TTestForm\n  object L1: TLabel\n    Anchors = [akLeft, akMiddle]\n  end\nend",
     "test.page:3: Unknown value 'akMiddle' of property 'Anchors' of L1 (TLabel)"},
    {"unknown colour", "object Form: TTestForm\n  Color = clChartreuse\nend",
     "test.page:2: Unknown value 'clChartreuse' of property 'Color' of Form (TTestForm)"},
    {"unknown reference", "object Form: TTestForm\n  Menu = MainMenu9\nend",
     "test.page:2: Unknown component 'MainMenu9' named by 'Menu' of Form"},
    {"reference of the wrong class", "object Form: TTestForm\n  Menu = L1\n  object L1: TLabel\n  end\nend",
     "test.page:2: Component 'L1' named by 'Menu' of Form is not a TMainMenu"},
    {"unknown handler", "object Form: TTestForm\n  object E1: TEdit\n    OnChange = E1Change\n  end\nend",
     "test.page:3: Unknown handler 'E1Change' for event 'OnChange' of E1"},
    {"handler without sender", "object Form: TTestForm\n  object E1: TEdit\n    OnChange = NoSender\n  end\nend",
     "test.page:3: Handler 'NoSender' does not fit event 'OnChange' of E1, which passes (QObject*)"},
    {"wrong kind of value", "object Form: TTestForm\n  object E1: TEdit\n    Tag = 'ten'\n  end\nend",
     "test.page:3: Property 'Tag' of E1 (TEdit) does not take that kind of value"},
    {"wrong root class", "object Form: TMainForm\nend", "test.page:1: The description is of class 'TMainForm', not 'TTestForm'"},
    {"duplicate name", "object Form: TTestForm\n  object L1: TLabel\n  end\n  object l1: TEdit\n  end\nend",
     "test.page:4: A component named l1 already exists"},
    {"control on a menu", "object Form: TTestForm\n  object M: TMainMenu\n    object L: TLabel\n    end\n  end\nend",
     "test.page:3: L (TLabel) cannot be placed on M (TMainMenu)"},
    {"missing end", "object Form: TTestForm\n  object L1: TLabel\n  end\n", "test.page:4: 'end' expected for Form"},
    {"unterminated string", "object Form: TTestForm\n  Caption = 'Setup\nend", "test.page:2: Unterminated string"},
    {"number out of range", "object Form: TTestForm\n  Left = 99999999999\nend",
     "test.page:2: Number 99999999999 out of range for 'Left' of Form (TTestForm)"},
    {"Qt's objectName", "object Form: TTestForm\n  object L1: TLabel\n    objectName = 'A'\n  end\nend",
     "test.page:3: Unknown property 'objectName' of L1 (TLabel)"},
    {"Qt's styleSheet", "object Form: TTestForm\n  styleSheet = 'color: red'\nend",
     "test.page:2: Unknown property 'styleSheet' of Form (TTestForm)"},
    {"Qt's text of a label", "object Form: TTestForm\n  object L1: TLabel\n    text = 'x'\n  end\nend",
     "test.page:3: Unknown property 'text' of L1 (TLabel)"},
    {"Qt's property of a part", "object Form: TTestForm\n  Font.objectName = 'x'\nend",
     "test.page:2: Unknown property 'Font.objectName' of Form (TTestForm)"},
    {"invalid component name", "object Form: TTestForm\n  object L.1: TLabel\n  end\nend",
     "test.page:2: 'L.1' is not a valid component name"},
    {"colour for an int", "object Form: TTestForm\n  Left = clRed\nend",
     "test.page:2: Property 'Left' of Form (TTestForm) takes a number, not 'clRed'"},
    {"int above its range", "object Form: TTestForm\n  Left = 4294967295\nend",
     "test.page:2: Number 4294967295 out of range for 'Left' of Form (TTestForm)"},
    {"int below its range", "object Form: TTestForm\n  Left = -2147483649\nend",
     "test.page:2: Number -2147483649 out of range for 'Left' of Form (TTestForm)"},
    {"colour above its range", "object Form: TTestForm\n  Color = $100000000\nend",
     "test.page:2: Number 4294967296 out of range for 'Color' of Form (TTestForm)"},
    {"colour below its range", "object Form: TTestForm\n  Color = -2147483649\nend",
     "test.page:2: Number -2147483649 out of range for 'Color' of Form (TTestForm)"},
    {"byte above its range", "object Form: TTestForm\n  object P: TProbe\n    Byte = 256\n  end\nend",
     "test.page:3: Number 256 out of range for 'Byte' of P (TProbe)"},
    {"byte below its range", "object Form: TTestForm\n  object P: TProbe\n    Byte = -1\n  end\nend",
     "test.page:3: Number -1 out of range for 'Byte' of P (TProbe)"},
    {"menu item on a label", "object Form: TTestForm\n  object L1: TLabel\n    object M1: TMenuItem\n    end\n  end\nend",
     "test.page:3: M1 (TMenuItem) cannot be placed on L1 (TLabel)"},
    {"menu item on the form", "object Form: TTestForm\n  object M1: TMenuItem\n  end\nend",
     "test.page:2: M1 (TMenuItem) cannot be placed on Form (TTestForm)"},
    {"main menu on a label", "object Form: TTestForm\n  object L1: TLabel\n    object MM: TMainMenu\n    end\n  end\nend",
     "test.page:3: MM (TMainMenu) cannot be placed on L1 (TLabel)"},
    {"main menu in a menu", "object Form: TTestForm\n  object MM: TMainMenu\n    object M2: TMainMenu\n    end\n  end\nend",
     "test.page:3: M2 (TMainMenu) cannot be placed on MM (TMainMenu)"},
    {"setter's exception", "object Form: TTestForm\n  object P: TProbe\n    Value = 13\n  end\nend",
     "test.page:3: 13 is unlucky"},
    {"coordinate beyond any screen", "object Form: TTestForm\n  object P: TProbe\n    Left = 2147483647\n  end\nend",
     "test.page:3: Number 2147483647 out of range for 'Left' of P (TProbe), which takes -32768 to 32767"},
    {"coordinate before any screen", "object Form: TTestForm\n  Top = -32769\nend",
     "test.page:2: Number -32769 out of range for 'Top' of Form (TTestForm), which takes -32768 to 32767"},
    {"negative size", "object Form: TTestForm\n  object P: TProbe\n    Width = -2147483648\n  end\nend",
     "test.page:3: Number -2147483648 out of range for 'Width' of P (TProbe), which takes 0 to 32767"},
    {"size beyond any screen", "object Form: TTestForm\n  ClientHeight = 32768\nend",
     "test.page:2: Number 32768 out of range for 'ClientHeight' of Form (TTestForm), which takes 0 to 32767"},
    {"font height", "object Form: TTestForm\n  Font.Height = -2147483648\nend",
     "test.page:2: Number -2147483648 out of range for 'Font.Height' of Form (TTestForm), which takes -1024 to 1024"},
    {"font size", "object Form: TTestForm\n  Font.Size = 2147483647\nend",
     "test.page:2: Number 2147483647 out of range for 'Font.Size' of Form (TTestForm), which takes -768 to 768"},
    {"NUL in a data name", "object Form: TTestForm\n  object P: TProbe\n    Data = 'a'#0'b'\n  end\nend",
     "test.page:3: Cannot read 'a\\x00b' for 'Data' of P (TProbe): the description has no directory"},
    {"control characters in a name", "object Form: TTestForm\n  object P: TProbe\n    Data = #9#27'['#127\n  end\nend",
     "test.page:3: Cannot read '\\x09\\x1b[\\x7f' for 'Data' of P (TProbe): the description has no directory"},
};

// Each row loads into a fresh fixture and therefore a fresh form.
class BrokenPage : public PageReader, public ::testing::WithParamInterface<BrokenCase>
{
};

TEST_P(BrokenPage, FailsWithAMessageNamingTheCulprit)
{
    // A page that loads reaches FAIL; an EPageError has its text compared exactly.
    try {
        load(QString::fromLatin1(GetParam().page));
        FAIL() << "loaded a broken page";
    } catch (const EPageError &e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    // Even when loading stops part way, every component created before the failure must have left
    // the loading state.
    for (QObject *o : form.findChildren<QObject *>())
        EXPECT_FALSE(IsLoading(o)) << "no component is left in the loading state";
}

INSTANTIATE_TEST_SUITE_P(Descriptions, BrokenPage, ::testing::ValuesIn(brokenCases), [](const auto &info) {
    std::string n = info.param.name;
    // Test names allow only letters, digits and underscores, so every other character becomes '_':
    // "Qt's objectName" becomes "Qt_s_objectName".
    std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return n;
});

// Numbers as a page writes them, each checked against its property's type.
TEST_F(PageReader, NumbersFillTheirPropertysWholeRange)
{
    // Each row sets one property on P, and the other columns hold the defaults. $00DDDDDD is
    // 14540253. $FF000005 and -16777211 are the same 32 bits (4278190085 - 4294967296 =
    // -16777211), and both give clWindow. 4294967295 wraps to TColor(-1). Colour names ignore
    // case.
    const struct
    {
        const char *assignment;
        TColor color;
        int tag;
        int byte;
    } rows[] = {
        {"Color = 14540253", TColor(0xDDDDDD), 0, 0},
        {"Color = $00DDDDDD", TColor(0xDDDDDD), 0, 0},
        {"Color = $FF000005", Colors::clWindow, 0, 0},
        {"Color = -16777211", Colors::clWindow, 0, 0},
        {"Color = 4294967295", TColor(-1), 0, 0},
        {"Color = clbtnface", Colors::clBtnFace, 0, 0},
        {"Tag = 2147483647", Colors::clBtnFace, 2147483647, 0},
        {"Tag = -2147483648", Colors::clBtnFace, -2147483647 - 1, 0},
        {"Byte = 255", Colors::clBtnFace, 0, 255},
    };
    for (const auto &row : rows) {
        // A new form for each row, since every page declares the same Form and P.
        TTestForm f;
        TPageReader::LoadFromText(&f, QStringLiteral("object Form: TTestForm\n  object P: TProbe\n    %1\n  end\nend")
                                          .arg(QLatin1String(row.assignment)),
                                  QStringLiteral("test.page"));
        auto *probe = f.findChild<TProbe *>(QStringLiteral("P"));
        EXPECT_EQ(probe->Color, row.color) << row.assignment;
        EXPECT_EQ(probe->Tag(), row.tag) << row.assignment;
        EXPECT_EQ(probe->Byte, row.byte) << row.assignment;
    }
}

// Each ranged property takes both ends of its range, and nothing beyond:
// pages place components at negative and zero offsets.
TEST_F(PageReader, RangedPropertiesTakeTheirEndsAndNothingBeyond)
{
    const struct
    {
        const char *owner; // "" for the form itself
        const char *property;
        qint64 min, max;
        bool readsUnsigned = false; // a font's size reads back without its sign
    } rows[] = {
        {"P", "Left", -32768, 32767},
        {"P", "Top", -32768, 32767},
        {"", "Left", -32768, 32767},
        {"", "Top", -32768, 32767},
        {"P", "Width", 0, 32767},
        {"P", "Height", 0, 32767},
        {"", "ClientWidth", 0, 32767},
        {"", "ClientHeight", 0, 32767},
        {"", "TextHeight", 0, 32767},
        {"P", "ItemHeight", 0, 32767},
        {"P", "MemoHeight", 0, 32767},
        {"P", "BevelWidth", 0, 32767},
        {"P", "BorderWidth", 0, 32767},
        {"P", "Constraints.MinWidth", 0, 32767},
        {"P", "Constraints.MinHeight", 0, 32767},
        {"P", "Constraints.MaxWidth", 0, 32767},
        {"P", "Constraints.MaxHeight", 0, 32767},
        {"", "Font.Height", -1024, 1024},
        {"", "Font.Size", -768, 768, true},
    };
    for (const auto &row : rows) {
        const QString owner = QLatin1String(row.owner);
        const QString property = QLatin1String(row.property);
        // The assignment goes on the form, as the page's second line, or inside P, as its third;
        // the expected messages below use that line.
        auto page = [&](qint64 value) {
            const QString assignment = QStringLiteral("%1 = %2\n").arg(property).arg(value);
            return QStringLiteral("object Form: TTestForm\n") + (owner.isEmpty() ? assignment : QString())
                + QStringLiteral("  object P: TProbe\n") + (owner.isEmpty() ? QString() : assignment)
                + QStringLiteral("  end\nend\n");
        };
        // The reader's message for the value, empty when it took it; a new
        // form for each.
        std::unique_ptr<TTestForm> f;
        // Returns an empty string when the page loads and the exception text otherwise; f is
        // replaced each time and kept, so the loaded form can be read back afterwards.
        auto refusal = [&](qint64 value) {
            f = std::make_unique<TTestForm>();
            try {
                TPageReader::LoadFromText(f.get(), page(value), QStringLiteral("test.page"));
                return std::string();
            } catch (const EPageError &e) {
                return std::string(e.what());
            }
        };
        // Both ends must load and must read back unchanged.
        for (const qint64 value : {row.min, row.max}) {
            ASSERT_EQ(refusal(value), "") << row.owner << "." << row.property << " = " << value;
            QObject *target = owner.isEmpty() ? static_cast<QObject *>(f.get()) : f->findChild<TProbe *>(owner);
            // A dotted name is followed through QObject properties: "Constraints.MinWidth" reads
            // the Constraints object, then MinWidth on it.
            const QStringList path = property.split(u'.');
            for (qsizetype i = 0; i + 1 < path.size(); ++i)
                target = target->property(path[i].toLatin1()).value<QObject *>();
            // Font.Size at -768 reads back as 768, hence abs for that row.
            EXPECT_EQ(target->property(path.last().toLatin1()).toLongLong(), row.readsUnsigned ? std::abs(value) : value)
                << row.owner << "." << row.property;
        }
        const QString who = owner.isEmpty() ? QStringLiteral("Form (TTestForm)") : QStringLiteral("P (TProbe)");
        // One past each end is refused with the range in the message, e.g. "test.page:2: Number
        // -32769 out of range for 'Left' of Form (TTestForm), which takes -32768 to 32767".
        for (const qint64 value : {row.min - 1, row.max + 1}) {
            EXPECT_EQ(refusal(value),
                      QStringLiteral("test.page:%1: Number %2 out of range for '%3' of %4, which takes %5 to %6")
                          .arg(owner.isEmpty() ? 2 : 3)
                          .arg(value)
                          .arg(property, who)
                          .arg(row.min)
                          .arg(row.max)
                          .toStdString());
        }
    }
}

// Names of classes, components, properties, values, events and handlers
// are all matched without regard to letter case.
TEST_F(PageReader, NamesAreMatchedWithoutRegardToCase)
{
    // Keywords, class names, property paths, enumeration and set values, Boolean words, events and
    // handler names are each written in a case other than their declared one.
    load(QStringLiteral("OBJECT form: ttestform\n"
                        "  CAPTION = 'x'\n"
                        "  font.HEIGHT = -13\n"
                        "  oncreate = HANDLE\n"
                        "  object L1: tlabel\n"
                        "    alignment = TACENTER\n"
                        "    ANCHORS = [AKRIGHT, akbottom]\n"
                        "    autosize = FALSE\n"
                        "  END\n"
                        "  object E1: TEDIT\n"
                        "    ONCHANGE = handle\n"
                        "  end\n"
                        "end"));
    EXPECT_EQ(form.Caption(), QStringLiteral("x"));
    EXPECT_EQ(form.Font()->Height(), -13);
    EXPECT_TRUE(form.OnCreate.Assigned());
    auto *label = form.findChild<TLabel *>(QStringLiteral("L1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Alignment(), Vcl::taCenter);
    // Set elements are matched without regard to case, and the given ones are combined.
    EXPECT_EQ(label->Anchors(), Vcl::TAnchors(Vcl::akRight | Vcl::akBottom));
    EXPECT_FALSE(label->AutoSize());
    EXPECT_TRUE(form.findChild<TEdit *>(QStringLiteral("E1"))->OnChange.Assigned());
}

// Components belong to the form that was built from the page; Qt's helper
// objects inside it (the form's client area) are no components and take
// no names from them.
TEST_F(PageReader, TheFormOwnsItsComponentsAndNothingElse)
{
    // A component called ClientArea must not be confused with the form's own client area.
    load(QStringLiteral("object Form: TTestForm\n"
                        "  object ClientArea: TLabel\n"
                        "  end\n"
                        "  object Menu1: TMainMenu\n"
                        "    object File1: TMenuItem\n"
                        "    end\n"
                        "  end\n"
                        "end"));
    auto *label = form.findChild<TLabel *>(QStringLiteral("ClientArea"));
    ASSERT_NE(label, nullptr);
    // The lookup ignores case, and it finds the label, not the form's client area.
    EXPECT_EQ(TPageReader::FindComponent(&form, QStringLiteral("clientarea")), label);
    const QList<QObject *> expected{label, form.findChild<TMainMenu *>(), form.findChild<TMenuItem *>()};
    // In page order, the menu item is listed among the form's components, not the menu's.
    EXPECT_EQ(Components(&form), expected);
    for (QObject *component : expected)
        EXPECT_EQ(Owner(component), &form) << component->objectName().toStdString();
}

TEST_F(PageReader, NestingIsLimitedInsteadOfOverflowingTheStack)
{
    // levels counts the form: nested(64) is the form plus L1 to L63, 64 levels in all.
    const auto nested = [](int levels) {
        QString page = QStringLiteral("object Form: TTestForm\n");
        for (int i = 1; i < levels; ++i)
            page += QStringLiteral("object L%1: TLabel\n").arg(i);
        for (int i = 0; i < levels; ++i)
            page += QStringLiteral("end\n");
        return page;
    };
    EXPECT_NO_THROW(load(nested(64)));
    // With 65 levels the page's 65th line holds the first one too deep; 20000 fails at that same
    // line, so reading stops there and does not go deeper.
    for (int levels : {65, 20000}) {
        TTestForm f;
        try {
            TPageReader::LoadFromText(&f, nested(levels), QStringLiteral("test.page"));
            ADD_FAILURE() << levels << " levels loaded";
        } catch (const EPageError &e) {
            EXPECT_STREQ(e.what(), "test.page:65: Components nested deeper than 64 levels") << levels;
        }
    }
}

// Each name is checked against the owner's other components; that must not
// cost more as the page grows. Pages of n and 16n siblings are built and
// destroyed, best of three each: a linear reader takes about 16 times as
// long for the larger, one that searches every sibling for each name more
// than a hundred times.
TEST_F(PageReader, ManySiblingsCostLinearTime)
{
    // The thread's own processor time: what other processes take from this
    // one on a busy machine does not count. Small and large alternate, so
    // that anything slowing the machine for a while touches both.
    const auto page = [](int components) {
        // n components of TNothing, two lines each, all direct children of the form.
        QString text = QStringLiteral("object Form: TTestForm\n");
        for (int i = 0; i < components; ++i)
            text += QStringLiteral("object Part%1: TNothing\nend\n").arg(i);
        return text + QStringLiteral("end\n");
    };
    // Loading and destruction are timed together: the form is destroyed at the end of the block,
    // before the second reading.
    const auto cost = [](const QString &text) {
        const qint64 start = ThreadCpuNanoseconds();
        {
            TTestForm f;
            TPageReader::LoadFromText(&f, text, QStringLiteral("test.page"));
        }
        return ThreadCpuNanoseconds() - start;
    };
    // 8000 is 16 times 500.
    const QString smallPage = page(500), largePage = page(8000);
    // Both start at the largest value, so the first round's measurements replace them.
    qint64 small = std::numeric_limits<qint64>::max(), large = small;
    for (int round = 0; round < 3; ++round) {
        small = std::min(small, cost(smallPage));
        large = std::min(large, cost(largePage));
    }
    // 16 times the siblings: linear is 16 times the cost, quadratic 256.
    EXPECT_LT(large, 48 * small) << "500 siblings: " << small / 1000000 << " ms, 8000: " << large / 1000000 << " ms";
}

// Pages written on any system: CR LF, LF and a lone CR each end a line,
// read from text or from a file, and the lines in messages count them so.
TEST_F(PageReader, EveryKindOfLineEndEndsALine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char *name;
        const char *eol;
    } rows[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}};
    for (const auto &row : rows) {
        const QString eol = QLatin1String(row.eol);
        const QString page = QStringList{QStringLiteral("object Form: TTestForm // the form"), QStringLiteral("  Left = 1"),
                                         QStringLiteral("  Top = 2"), QStringLiteral("  Colour = 3"), QStringLiteral("end")}
                                 .join(eol);
        const QString fileName = dir.filePath(QStringLiteral("test.page"));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(page.toUtf8());
        file.close();
        // The page is read once from text and once from the file written above, and both must
        // count lines alike.
        const std::function<void(TTestForm &)> loads[] = {
            [&](TTestForm &f) { TPageReader::LoadFromText(&f, page, QStringLiteral("test.page")); },
            [&](TTestForm &f) { TPageReader::Load(&f, fileName); },
        };
        for (const auto &load : loads) {
            TTestForm f;
            try {
                load(f);
                ADD_FAILURE() << row.name << ": loaded";
            } catch (const EPageError &e) {
                EXPECT_STREQ(e.what(), "test.page:4: Unknown property 'Colour' of Form (TTestForm)") << row.name;
            }
            // Values before the failing line stay set: Left 1 and Top 2.
            EXPECT_EQ(f.pos(), QPoint(1, 2)) << row.name;
        }
    }
}

// A page is refused whole when it is larger than any page need be, and so is
// a string longer than any caption or help line.
TEST_F(PageReader, PagesAndStringsHaveALimit)
{
    // Returns the error text, or "loaded" when the page was accepted.
    const auto failure = [](const std::function<void(TTestForm &)> &load) {
        TTestForm f;
        try {
            load(f);
        } catch (const EPageError &e) {
            return std::string(e.what());
        }
        return std::string("loaded");
    };
    const auto caption = [](int length) {
        return QStringLiteral("object Form: TTestForm\n  Caption = '%1'\nend\n").arg(QString(length, u'x'));
    };
    // 8192 characters is the longest string taken; one more is refused.
    EXPECT_EQ(failure([&](TTestForm &f) { TPageReader::LoadFromText(&f, caption(8192), QStringLiteral("test.page")); }),
              "loaded");
    EXPECT_EQ(failure([&](TTestForm &f) { TPageReader::LoadFromText(&f, caption(8193), QStringLiteral("test.page")); }),
              "test.page:2: String longer than 8192 characters");

    // A comment that takes the page past its limit: the size alone decides.
    const QByteArray large = "object Form: TTestForm\nend\n//" + QByteArray(1024 * 1024, 'x');
    // The form is complete and valid, yet the comment puts the text over the limit; the message
    // has no line, since the size is checked before anything is read.
    EXPECT_EQ(failure([&](TTestForm &f) { TPageReader::LoadFromText(&f, QString::fromLatin1(large), QStringLiteral("test.page")); }),
              "test.page: The description is longer than 1048576 characters");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("large.page"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(large);
    file.close();
    // From a file, the limit is counted in bytes, and the message names the file.
    EXPECT_EQ(failure([&](TTestForm &f) { TPageReader::Load(&f, fileName); }),
              "large.page: The description is larger than 1048576 bytes");
}

// Data properties read a file beside the description, and nothing else.
class PageReaderData : public PageReader
{
protected:
    // Prepares, beside the description, a four-byte file, a file one byte over the 16 MiB limit, a
    // link to a device, a folder, two links and a named pipe; each other row expects a refusal.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile small(dir.filePath(QStringLiteral("small.bin")));
        ASSERT_TRUE(small.open(QIODevice::WriteOnly));
        small.write("data");
        small.close();
        // Sparse, so the test costs no disk.
        QFile big(dir.filePath(QStringLiteral("big.bin")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // resize sets the size without writing, one byte past the 16777216-byte limit.
        ASSERT_TRUE(big.resize(16 * 1024 * 1024 + 1));
        big.close();
        QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.bin")));
        QDir(dir.path()).mkdir(QStringLiteral("sub"));
        // Links that pass for files beside the description: one leads out of
        // its folder, one to a file inside it; neither is followed.
        ASSERT_TRUE(outside.isValid());
        QFile secret(outside.filePath(QStringLiteral("secret")));
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("secret");
        secret.close();
        // This link points into the other temporary folder.
        ASSERT_TRUE(QFile::link(secret.fileName(), dir.filePath(QStringLiteral("secret.bin"))));
        // A relative link to a file in the same folder is still a link, and it is refused too.
        ASSERT_TRUE(QFile::link(QStringLiteral("small.bin"), dir.filePath(QStringLiteral("inside.bin"))));
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.bin"))).constData(), 0600), 0);
    }

    // A fresh form each time, so that rows do not collide on the name.
    QByteArray loadData(const QString &name)
    {
        // The fourth argument gives the description's directory, against which Data names are
        // looked up.
        TTestForm form;
        TPageReader::LoadFromText(&form,
                                  QStringLiteral("object Form: TTestForm\n  object P: TProbe\n    Data = '%1'\n  end\nend").arg(name),
                                  QStringLiteral("test.page"), dir.path());
        // The data is copied out before the form is destroyed at return.
        return form.findChild<TProbe *>()->Data;
    }

    // The description's folder, which holds every file the rows name.
    QTemporaryDir dir;
    // A separate folder, so that secret.bin leads out of dir.
    QTemporaryDir outside;
};

TEST_F(PageReaderData, ReadsAFileBesideTheDescription)
{
    // The four bytes are read as they are.
    const QByteArray data = loadData(QStringLiteral("small.bin"));
    EXPECT_EQ(data, QByteArray("data"));
    // Memory for what the file holds, not for the 16 MiB a file may hold.
    EXPECT_LT(data.capacity(), 1024 * 1024) << data.capacity();
}

// Names that are absolute, climb out, hold a slash or backslash, point into resources or are empty
// share one reason; names of files that do not fit get their own reason.
TEST_F(PageReaderData, RefusesEveryOtherPath)
{
    const struct
    {
        const char *name;
        const char *why;
    } rows[] = {
        {"/dev/zero", "only a file beside the description can be named"},
        {"../small.bin", "only a file beside the description can be named"},
        {"sub/../small.bin", "only a file beside the description can be named"},
        {"sub\\small.bin", "only a file beside the description can be named"},
        {":/template/QX7720.jpg", "only a file beside the description can be named"},
        {"", "only a file beside the description can be named"},
        {"missing.bin", "no such file"},
        {"sub", "not a plain file"},
        {"zero.bin", "not a plain file"},
        {"big.bin", "larger than 16777216 bytes"},
        {"secret.bin", "not a plain file"},
        {"inside.bin", "not a plain file"},
        {"fifo.bin", "not a plain file"},
    };
    for (const auto &row : rows) {
        const QString name = QLatin1String(row.name);
        try {
            loadData(name);
            ADD_FAILURE() << row.name << " was read";
        } catch (const EPageError &e) {
            // For example: "test.page:3: Cannot read '../small.bin' for 'Data' of P (TProbe): only
            // a file beside the description can be named".
            EXPECT_EQ(e.what(), QStringLiteral("test.page:3: Cannot read '%1' for 'Data' of P (TProbe): %2")
                                    .arg(name, QLatin1String(row.why))
                                    .toStdString());
        }
    }
}

TEST(PageReaderFile, MissingFileIsAnError)
{
    TTestForm form;
    // A page that cannot be opened is reported as EPageError, like any other failure to read.
    EXPECT_THROW(TPageReader::Load(&form, QStringLiteral(":/no/such.page")), EPageError);
}

} // namespace

#include "PageReaderTest.moc"
