// SPDX-License-Identifier: MIT
#include "CreateMainForm.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "TestSupport.h"
#include "platform/ComboBox.h"
#include "platform/Control.h"
#include "platform/Edit.h"
#include "platform/Event.h"
#include "platform/Label.h"
#include "platform/MenuItem.h"
#include "template/MainForm.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// Checks the page built from the shipped description against the page's
// tables, so that a slip in the data fails here.
namespace {

// One expected control: its object name, the class name its meta-object must report, the object
// name of the control it sits on, and its exact geometry in that parent's coordinates.
struct Row
{
    QString name;
    // Compared with EXPECT_STREQ against QMetaObject::className(), so the full registered class
    // name must match, prefix included.
    const char *className;
    const char *parent;
    QRect bounds;
};

// "Event=Handler" for every assigned event of the component, read back
// from the bound values.
QStringList handlersOf(const QObject *component)
{
    QStringList names;
    const QMetaObject *meta = component->metaObject();
    // propertyCount() includes inherited properties, so event properties declared in base classes
    // are read too, and the result follows declaration order from the base class down.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // Only properties whose type is TNotifyEvent count as events; every other property is
        // skipped.
        if (p.metaType() != QMetaType::fromType<TNotifyEvent>())
            continue;
        // An unassigned event tests false and is left out, so a component with no handlers yields
        // an empty list, which some tests expect.
        const auto event = p.read(component).value<TNotifyEvent>();
        if (event)
            names.append(QString::fromLatin1(event.Method().left(event.Method().indexOf('('))));
    }
    return names;
}

// Builds 58 rows: 11 written out, then 7 base-address jumpers, 5 lettered labels, 11 IRQ jumpers
// and 24 filter jumpers generated from the tables below.
QList<Row> expectedControls()
{
    QList<Row> rows = {
        {"BoardImage1", "TBoardImage", "MainForm", {223, 130, 400, 378}},
        {"BasePanel", "TRadioPanel", "MainForm", {608, 24, 201, 129}},
        {"IRQPanel", "TRadioPanel", "MainForm", {8, 216, 217, 121}},
        {"filterPanel", "TRadioPanel", "MainForm", {344, 528, 449, 65}},
        {"port0Panel", "TRadioPanel", "MainForm", {64, 72, 201, 9}},
        {"port1Panel", "TRadioPanel", "MainForm", {624, 264, 201, 9}},
        {"BaseLabelFeedback", "TLabel", "BasePanel", {88, 17, 65, 17}},
        {"Label4", "TLabel", "BasePanel", {71, 83, 17, 17}},
        {"Label7", "TLabel", "BasePanel", {55, 83, 17, 17}},
        {"BaseEdit", "TEdit", "BasePanel", {20, 15, 57, 21}},
        {"IRQCombo", "TComboBox", "IRQPanel", {24, 72, 169, 21}},
    };
    // Indexed by bit - 3, so BaseJumper3 is at 56 and BaseJumper9 at 157; every base jumper is 18
    // by 34 at top 48.
    const int baseLefts[] = {56, 72, 88, 106, 123, 140, 157}; // A3 .. A9
    for (int bit = 3; bit <= 9; ++bit)
        rows.append({QStringLiteral("BaseJumper%1").arg(bit), "TTwoJumper", "BasePanel", {baseLefts[bit - 3], 48, 18, 34}});
    // Indexed by bit - 5. The A3 and A4 captions are Label7 at 55 and Label4 at 71 above, so the
    // captions run left to right as Label7, Label4, BaseLabel5 through BaseLabel9.
    const int labelLefts[] = {87, 104, 121, 138, 155}; // A5 .. A9
    for (int bit = 5; bit <= 9; ++bit)
        rows.append({QStringLiteral("BaseLabel%1").arg(bit), "TLabel", "BasePanel", {labelLefts[bit - 5], 83, 17, 17}});
    // Only these eleven IRQs have a jumper. The left edge falls by 16 as the number rises, so
    // IRQJumper3 is rightmost at 176 and IRQJumper15 leftmost at 16.
    const struct { int irq, left; } irqs[] = {{3, 176}, {4, 160}, {5, 144}, {6, 128}, {7, 112}, {9, 96},
                                             {10, 80}, {11, 64}, {12, 48}, {14, 32}, {15, 16}};
    for (const auto &i : irqs)
        rows.append({QStringLiteral("IRQJumper%1").arg(i.irq), "TTwoJumper", "IRQPanel", {i.left, 32, 18, 34}});
    // Indexed by jumper number minus one. The first twelve step by 16 from 8 to 184; the rest are
    // not in screen order, e.g. TwoJumper13 is at 424 and TwoJumper16 at 344.
    const int filterLefts[] = {8, 24, 40, 56, 72, 88, 104, 120, 136, 152, 168, 184,
                               424, 408, 392, 344, 360, 376, 328, 312, 296, 280, 264, 248};
    // The count 24 must equal the length of filterLefts; nothing checks this.
    for (int i = 0; i < 24; ++i)
        rows.append({QStringLiteral("TwoJumper%1").arg(i + 1), "TTwoJumper", "filterPanel", {filterLefts[i], 24, 18, 34}});
    return rows;
}

// Automatically sized labels: their place, caption, parent and the size
// they have in MS Sans Serif 8 pt.
struct AutoLabel
{
    // Parent is matched by object name, like Row::parent.
    const char *name;
    const char *parent;
    // Only the top-left must match exactly; width and height are reference sizes that the test
    // accepts within one pixel.
    QRect bounds;
    const char *caption;
};

// A one-digit IRQ caption starts 4 pixels right of the jumper with the same number, a two-digit
// one 2 pixels right, e.g. IRQJumper3 at 176 with Label8 at 180, and IRQJumper10 at 80 with
// Label14 at 82. Over the filters, "12" sits at 248, the left of TwoJumper24, and "23" at 424, the
// left of TwoJumper13.
const AutoLabel autoLabels[] = {
    {"Label8", "IRQPanel", {180, 16, 6, 13}, "3"},   {"Label9", "IRQPanel", {164, 16, 6, 13}, "4"},
    {"Label10", "IRQPanel", {148, 16, 6, 13}, "5"},  {"Label11", "IRQPanel", {132, 16, 6, 13}, "6"},
    {"Label12", "IRQPanel", {116, 16, 6, 13}, "7"},  {"Label13", "IRQPanel", {100, 16, 6, 13}, "9"},
    {"Label14", "IRQPanel", {82, 16, 12, 13}, "10"}, {"Label17", "IRQPanel", {66, 16, 12, 13}, "11"},
    {"Label18", "IRQPanel", {50, 16, 12, 13}, "12"}, {"Label19", "IRQPanel", {34, 16, 12, 13}, "14"},
    {"Label20", "IRQPanel", {18, 16, 12, 13}, "15"}, {"Label1", "filterPanel", {12, 8, 6, 13}, "0"},
    {"Label2", "filterPanel", {184, 8, 12, 13}, "11"}, {"Label3", "filterPanel", {248, 8, 12, 13}, "12"},
    {"Label5", "filterPanel", {424, 8, 12, 13}, "23"},
};

// SetUp builds a fresh form for each test, and the unique_ptr destroys it after the test, so no
// state carries over between tests.
class PageTest : public ::testing::Test
{
protected:
    void SetUp() override { form = CreateMainForm(); }

    // The default type lets a control be looked up as a plain widget. findChild searches all
    // descendants and returns null when no object of that name has type T, so a control of the
    // wrong class is found as missing.
    template <class T = QWidget>
    T *find(const QString &name) const
    {
        return form->findChild<T *>(name);
    }

    std::unique_ptr<TMainForm> form;
};

TEST_F(PageTest, EveryControlHasItsClassParentAndBounds)
{
    // ASSERT_NE returns from the test body, so the first missing control ends the whole test
    // rather than just skipping that row.
    for (const Row &row : expectedControls()) {
        QWidget *w = find(row.name);
        ASSERT_NE(w, nullptr) << row.name.toStdString();
        EXPECT_STREQ(w->metaObject()->className(), row.className) << row.name.toStdString();
        // The parent is taken through ParentControl and compared by object name, not by pointer.
        EXPECT_EQ(ParentControl(w)->objectName(), QLatin1String(row.parent)) << row.name.toStdString();
        // Checked before the form is shown, so these are the geometries from the description,
        // before any layout of a shown window.
        EXPECT_EQ(w->geometry(), row.bounds) << row.name.toStdString();
    }
    for (const AutoLabel &l : autoLabels) {
        auto *label = find<TLabel>(QLatin1String(l.name));
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(ParentControl(label)->objectName(), QLatin1String(l.parent)) << l.name;
        // The position must be exact; only the size, which depends on the font, gets the tolerance
        // below.
        EXPECT_EQ(label->pos(), l.bounds.topLeft()) << l.name;
        EXPECT_EQ(label->Caption(), QLatin1String(l.caption)) << l.name;
        EXPECT_TRUE(label->AutoSize()) << l.name;
        // The size follows the font, and MS Sans Serif is not installed here:
        // Liberation Sans stands in with the same digit width but a line one
        // pixel lower (12 instead of 13), so each side may be a pixel off.
        EXPECT_LE(std::abs(label->width() - l.bounds.width()), 1) << l.name << " width " << label->width();
        EXPECT_LE(std::abs(label->height() - l.bounds.height()), 1) << l.name << " height " << label->height();
    }
}

TEST_F(PageTest, JumpersHaveTheirStatesTagsAndHandlers)
{
    for (const Row &row : expectedControls()) {
        // The non-jumper rows give null and are skipped, so only the 42 jumper rows are checked.
        auto *jumper = find<TTwoJumper>(row.name);
        if (!jumper)
            continue;
        const std::string name = row.name.toStdString();
        EXPECT_EQ(jumper->Orientation(), TTwoJumper::otLeft) << name;
        EXPECT_EQ(jumper->BorderStyle(), Vcl::bsSingle) << name;
        EXPECT_EQ(jumper->BaseColor(), Colors::clGray) << name;
        if (row.name.startsWith(QLatin1String("BaseJumper"))) {
            // mid(10) drops the ten characters of "BaseJumper", e.g. "BaseJumper7" gives 7. So A3
            // through A7 start installed, and A8 and A9 start removed.
            const int bit = row.name.mid(10).toInt();
            EXPECT_EQ(jumper->Closed(), bit <= 7) << name;
            EXPECT_EQ(handlersOf(jumper), QStringList{QStringLiteral("BaseJumperClick")}) << name;
        } else if (row.name.startsWith(QLatin1String("IRQJumper"))) {
            // Of the IRQ jumpers, only IRQJumper5 starts closed.
            EXPECT_EQ(jumper->Closed(), row.name == QLatin1String("IRQJumper5")) << name;
            EXPECT_EQ(handlersOf(jumper), QStringList{QStringLiteral("IRQJumperClick")}) << name;
        } else {
            // This branch covers the 24 filter jumpers (TwoJumper1 to TwoJumper24), which start
            // open and have no handler.
            EXPECT_FALSE(jumper->Closed()) << name;
            EXPECT_TRUE(handlersOf(jumper).isEmpty()) << name;
        }
    }
    // Tag equals the index of the matching IRQCombo item: "IRQ 9" is item 6 and "IRQ 15" item 11,
    // after "IRQs Disabled" at 0. Only these two tags are checked.
    EXPECT_EQ(find<TTwoJumper>("IRQJumper9")->Tag(), 6);
    EXPECT_EQ(find<TTwoJumper>("IRQJumper15")->Tag(), 11);
}

TEST_F(PageTest, PanelsCarryTheirHelpLinesAndSettings)
{
    // Lines are compared as whole string lists, so the empty second line of BasePanel and the
    // trailing space after each port sentence must match exactly.
    const struct {
        const char *name;
        int tabOrder;
        QStringList lines;
        QStringList handlers;
    } panels[] = {
        {"BasePanel", 1,
         {"Enter the base address(in hex) on the top, then set the card's base address jumpers to match the ones on the bottom.",
          "",
          "If the card can't be set to that address, a similar address the card can be set to will appear to the right of "
          "the invalid one, and the jumpers will be displayed for that address."},
         {}},
        {"IRQPanel", 2, {"Set the jumper to specify on which IRQ the card will generate interrupts."}, {"IRQPanelEnter"}},
        {"filterPanel", 3,
         {"These jumpers activate the input filters for Port 0. These filters are useful for noisy environments and are "
          "required for AC inputs."},
         {}},
        {"port0Panel", 4, {"This header has the pins for Port 0. "}, {}},
        {"port1Panel", 5, {"This header has the pins for Port 1. "}, {}},
    };
    for (const auto &p : panels) {
        auto *panel = find<TRadioPanel>(QLatin1String(p.name));
        ASSERT_NE(panel, nullptr) << p.name;
        // Tab orders 1 to 5 follow BaseEdit, whose tab order is 0.
        EXPECT_EQ(panel->TabOrder(), p.tabOrder) << p.name;
        EXPECT_EQ(panel->Lines(), p.lines) << p.name;
        EXPECT_EQ(handlersOf(panel), p.handlers) << p.name;
        // Every panel starts hidden and with its radio disabled.
        EXPECT_FALSE(panel->Visible()) << p.name;
        EXPECT_FALSE(panel->RadioEnabled()) << p.name;
        EXPECT_EQ(panel->BevelOuter(), Vcl::bvNone) << p.name;
        EXPECT_EQ(panel->MemoHeight(), 58) << p.name;
        EXPECT_EQ(panel->FinalAnchors(), Vcl::DefaultAnchors) << p.name;
        EXPECT_EQ(panel->Anchors(), Vcl::DefaultAnchors) << p.name;
    }
    // findChildren is recursive, so port0Panel holds no widget at any depth; its help lines are
    // its only content.
    EXPECT_TRUE(find<TRadioPanel>("port0Panel")->findChildren<QWidget *>().isEmpty());
}

TEST_F(PageTest, AddressAndIRQControlsStartConsistent)
{
    auto *edit = find<TEdit>("BaseEdit");
    // The typed address and the empty feedback caption together form the starting state.
    EXPECT_EQ(edit->Text(), QStringLiteral("300"));
    EXPECT_EQ(edit->TabOrder(), 0);
    EXPECT_EQ(edit->Color(), Colors::clWindow);
    EXPECT_EQ(handlersOf(edit), QStringList{QStringLiteral("BaseEditChange")});
    EXPECT_EQ(find<TLabel>("BaseLabelFeedback")->Caption(), QString());
    EXPECT_EQ(find<TLabel>("BaseLabelFeedback")->Alignment(), Vcl::taCenter);
    EXPECT_FALSE(find<TLabel>("BaseLabelFeedback")->AutoSize());
    // Both ends of the lettered row are included, along with the two labels of other names.
    for (const char *name : {"BaseLabel5", "BaseLabel9", "Label4", "Label7"}) {
        auto *label = find<TLabel>(QLatin1String(name));
        EXPECT_EQ(label->Alignment(), Vcl::taRightJustify) << name;
        EXPECT_EQ(label->Layout(), Vcl::tlCenter) << name;
        EXPECT_FALSE(label->AutoSize()) << name;
    }
    EXPECT_EQ(find<TLabel>("Label7")->Caption(), QStringLiteral("A3"));
    EXPECT_EQ(find<TLabel>("Label4")->Caption(), QStringLiteral("A4"));

    auto *combo = find<TComboBox>("IRQCombo");
    // Index 0 is the disabled entry; each IRQ item's index is its place in the irqs table,
    // counting from 1.
    EXPECT_EQ(combo->Items(), (QStringList{"IRQs Disabled", "IRQ 3", "IRQ 4", "IRQ 5", "IRQ 6", "IRQ 7", "IRQ 9",
                                           "IRQ 10", "IRQ 11", "IRQ 12", "IRQ 14", "IRQ 15"}));
    // -1 means no item is selected when the form is created.
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Style(), Vcl::csDropDownList);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->ItemHeight(), 13);
    EXPECT_EQ(handlersOf(combo), QStringList{QStringLiteral("IRQComboChange")});
}

TEST_F(PageTest, BoardImageHoldsThePhotographStretched)
{
    auto *image = find<TBoardImage>("BoardImage1");
    ASSERT_NE(image, nullptr);
    // The picture is 600 by 567, and 567 / 600 = 0.945, so AspectRatio is height over width;
    // EXPECT_DOUBLE_EQ allows only a few units in the last place.
    EXPECT_EQ(image->Picture()->width(), 600);
    EXPECT_EQ(image->Picture()->height(), 567);
    EXPECT_DOUBLE_EQ(image->AspectRatio(), 0.945);
    EXPECT_TRUE(image->Stretch());
    EXPECT_FALSE(image->AutoSize());
    EXPECT_FALSE(image->Center());
    EXPECT_FALSE(image->Transparent());
    EXPECT_TRUE(image->CenterOnForm());
    EXPECT_TRUE(image->Scale());
    // With a 400 cap on both sides, a width of 400 gives a height of 400 × 0.945 = 378, the size
    // checked after showing.
    EXPECT_EQ(image->Constraints()->MaxWidth(), 400);
    EXPECT_EQ(image->Constraints()->MaxHeight(), 400);
    EXPECT_EQ(image->Menu(), form->Menu());
    // value(0) gives null if the client area has no children; the first child is at the bottom of
    // the stacking order.
    EXPECT_EQ(image, form->ClientArea()->children().value(0)) << "first in the description, lowest on screen";

    // Only a shown, exposed window is laid out; the short wait lets pending layout and paint
    // events run before sizes are read.
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::qWait(50);
    EXPECT_EQ(image->size(), QSize(400, 378));
    // Integer division matches the centring to the pixel when a side of the form less the image
    // size is odd.
    EXPECT_EQ(image->pos(), QPoint((form->Width() - 400) / 2, (form->Height() - 378) / 2));
    // After the move, HomeLeft and HomeTop still hold the position from the description.
    EXPECT_EQ(QPoint(image->HomeLeft(), image->HomeTop()), QPoint(223, 130));
    // The photograph, not the white page, fills the image's middle.
    const QImage shown = form->grab().toImage();
    // (200, 189) is the middle of the 400 by 378 image; masking with 0xFFFFFF drops the alpha byte
    // before the comparison with white.
    const QPoint middle = image->mapTo(form.get(), QPoint(200, 189));
    EXPECT_NE(shown.pixel(middle) & 0xFFFFFF, 0xFFFFFFu);
    // Ten pixels left of the image lies outside it, where the page must still be white.
    EXPECT_EQ(shown.pixel(image->mapTo(form.get(), QPoint(-10, 189))) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(PageTest, SixHighlightsMarkTheJumperBlocksAndHeaders)
{
    auto *image = find<TBoardImage>("BoardImage1");
    ASSERT_NE(image, nullptr);
    const struct {
        const char *name;
        QRect bounds;
        TBoardHighlight::THighlightType type;
        const char *panel;
        const char *title;
    } rows[] = {
        {"BaseHighlight", {63, 296, 66, 29}, TBoardHighlight::htSettings, "BasePanel", "&Base Address"},
        {"IRQHighlight", {234, 296, 103, 22}, TBoardHighlight::htSettings, "IRQPanel", "&IRQ"},
        {"filterHighLight2", {72, 32, 113, 17}, TBoardHighlight::htSettings, "filterPanel", "Filters"},
        {"filterHighLight1", {232, 32, 97, 17}, TBoardHighlight::htSettings, "filterPanel", "Filters"},
        {"port0Highlight", {8, 56, 57, 241}, TBoardHighlight::htOptions, "port0Panel", "Port 0 Header"},
        {"port1Highlight", {344, 56, 57, 241}, TBoardHighlight::htOptions, "port1Panel", "Port 1 Header"},
    };
    QList<QObject *> markers;
    // children() lists only direct children, in creation order, so the markers come out in the
    // order of the description.
    for (QObject *child : image->children()) {
        if (qobject_cast<TBoardHighlight *>(child))
            markers.append(child);
    }
    ASSERT_EQ(markers.size(), 6);
    // rows must be in the same order as markers; the name check reports any difference in order.
    for (int i = 0; i < 6; ++i) {
        const auto &row = rows[i];
        auto *marker = qobject_cast<TBoardHighlight *>(markers[i]);
        EXPECT_EQ(marker->objectName(), QLatin1String(row.name)) << "in page order";
        EXPECT_EQ(marker->geometry(), row.bounds) << row.name;
        EXPECT_EQ(marker->HighlightType(), row.type) << row.name;
        ASSERT_NE(marker->RadioPanel(), nullptr) << row.name;
        EXPECT_EQ(marker->RadioPanel()->objectName(), QLatin1String(row.panel)) << row.name;
        EXPECT_EQ(marker->Title(), QLatin1String(row.title)) << row.name;
        EXPECT_TRUE(marker->CreatePopup()) << row.name;
    }
    EXPECT_EQ(image->First(), markers[0]);

    // At the first paint every ring is rendered from the photograph and
    // the menu is taken from the image.
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::qWait(50);
    for (QObject *o : markers) {
        auto *marker = static_cast<TBoardHighlight *>(o);
        EXPECT_TRUE(marker->Prepared()) << marker->objectName().toStdString();
        // Every marker shares the form's menu.
        EXPECT_EQ(marker->Menu(), form->Menu());
        // Each ring is rendered exactly once by this point, not again on a later paint.
        EXPECT_EQ(marker->RenderCount(), 1);
    }
}

TEST_F(PageTest, WindowAndMenuAreWiredToTheirHandlers)
{
    // At form level, FormCreate is the only assigned event.
    EXPECT_EQ(handlersOf(form.get()), QStringList{QStringLiteral("FormCreate")});
    const struct { const char *item, *handler; } menu[] = {
        {"Exit2", "Exit2Click"},
        {"Howtousethisprogram1", "Howtousethisprogram1Click"},
        {"TechnicalSupport1", "TechnicalSupport1Click"},
    };
    for (const auto &m : menu)
        EXPECT_EQ(handlersOf(form->findChild<TMenuItem *>(QLatin1String(m.item))), QStringList{QLatin1String(m.handler)})
            << m.item;
    EXPECT_EQ(form->Menu(), form->findChild<TMainMenu *>(QStringLiteral("MainMenu1")));
    EXPECT_EQ(form->WindowState(), Vcl::wsMaximized);
    EXPECT_EQ(form->Align(), Vcl::alClient);
    EXPECT_EQ(form->Position(), Vcl::poScreenCenter);
}

} // namespace
