// SPDX-License-Identifier: MIT
#include "template/MainForm.h"

#include "SetupCtrls/HelpForm.h"
#include "JumperSheet/JumperSheet.h"
#include "SetupCtrls/Register.h"
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/TechForm.h"
#include "SetupCtrls/TwoJumper.h"
#include "platform/AccessibleEvents.h"
#include "platform/AccessibleNames.h"
#include "platform/Application.h"
#include "platform/ComboBox.h"
#include "platform/Component.h"
#include "platform/Convert.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/MessageBox.h"
#include "platform/OpenDocument.h"
#include "platform/page/PageReader.h"
#include "platform/SaveFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TMainForm *MainForm = nullptr;

namespace {
constexpr int FirstAddressBit = 3;

// What a screen reader says of the box beside the feedback label, told as
// the label changes: the typed address or the one the jumpers give instead.
QString feedbackDescription(const QString &feedback)
{
    return feedback.isEmpty() ? QStringLiteral("The jumpers give the address typed")
                              : QStringLiteral("The jumpers give %1").arg(feedback);
}
} // namespace

TMainForm::TMainForm(QWidget *parent) : TForm(parent)
{
    RegisterSetupCtrls();
    TPageReader::Load(this, QStringLiteral(":/template/MainForm.page"));
    LoadAccessibleNames(this, QStringLiteral(":/template/MainForm.names"));
    BaseEdit = component<TEdit>("BaseEdit");
    BaseLabelFeedback = component<TLabel>("BaseLabelFeedback");
    for (int bit = 3; bit <= 9; ++bit)
        BaseJumpers[bit - FirstAddressBit] = component<TTwoJumper>(QStringLiteral("BaseJumper%1").arg(bit).toLatin1());
    IRQCombo = component<TComboBox>("IRQCombo");
    SetSup = component<TSetupSupporter>("SetSup");
}

TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
}

template <class T>
T *TMainForm::component(const char *name) const
{
    auto *found = qobject_cast<T *>(FindComponent(this, QLatin1String(name)));
    if (!found)
        throw EPageError(QStringLiteral("The page has no %1 named '%2'")
                             .arg(QLatin1String(T::staticMetaObject.className()), QLatin1String(name)));
    return found;
}

QString TMainForm::StripLeadingZeros(const QString &S)
{
    qsizetype i = 0;
    while (i < S.size() && S[i] == u'0')
        ++i;
    return S.mid(i);
}

void TMainForm::FormCreate(QObject *)
{
    static const char *const names[] = {"IRQJumper3",  "IRQJumper4",  "IRQJumper5",  "IRQJumper6",
                                        "IRQJumper7",  "IRQJumper9",  "IRQJumper10", "IRQJumper11",
                                        "IRQJumper12", "IRQJumper14", "IRQJumper15"};
    for (std::size_t i = 0; i < IRQJumpers.size(); ++i)
        IRQJumpers[i] = component<TTwoJumper>(names[i]);
    TApplication::Instance()->OnIdle = TApplication::TIdleEvent(SetSup, &TSetupSupporter::StartupIdle);
}

void TMainForm::Exit2Click(QObject *)
{
    close();
}

TJumperSheet TMainForm::JumperSheet() const
{
    return ReadJumperSheet(this, LoadCardPrint(this, QStringLiteral(":/template/MainForm.blocks")));
}

// Saves the page's settings as one printable page, where the user says.
void TMainForm::SaveJumperSheet1Click(QObject *)
{
    const QString caption = QStringLiteral("Save Jumper Sheet");
    const TJumperSheet sheet = JumperSheet();
    TSaveFileRequest request;
    request.Caption = caption;
    // Where the user was last, even when that save failed; at first the
    // documents folder, or the home folder where there is none.
    if (FSheetFolder.isEmpty() || !QFileInfo(FSheetFolder).isDir()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        FSheetFolder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    request.Directory = FSheetFolder;
    request.FileName = SuggestedSheetName(sheet);
    request.Filter = QStringLiteral("PDF document (*.pdf);;PNG image (*.png)");
    QString chosen;
    QString fileName = GetSaveFileName(this, request, &chosen);
    if (fileName.isEmpty())
        return;
    FSheetFolder = QFileInfo(fileName).absolutePath();
    fileName = SheetFileName(fileName, FilterSuffix(chosen));
    try {
        WriteJumperSheet(sheet, fileName);
    } catch (const ESheetError &error) {
        MessageBox(QString::fromStdString(error.what()), caption, TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    const QString saved = QStringLiteral("The jumper sheet was saved as \"%1\".\n\nOpen it now?")
                              .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()));
    if (MessageBox(saved, caption, TMsgButtons::YesNo, TMsgIcon::Information) == TMsgAnswer::Yes
        && !OpenDocument(fileName)) {
        MessageBox(QStringLiteral("No program on this computer opens %1 files, so the sheet cannot be shown now. "
                                  "It is saved as \"%2\".")
                       .arg(QFileInfo(fileName).suffix().toUpper(),
                            QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())),
                   caption, TMsgButtons::Ok, TMsgIcon::Warning);
    }
}

// The help and support windows are built by the setup supporter at the
// first idle moment; until then these commands have nothing to show.
void TMainForm::Howtousethisprogram1Click(QObject *)
{
    if (THelpForm *help = SetSup->HelpForm())
        help->BringToFront();
}

void TMainForm::TechnicalSupport1Click(QObject *)
{
    if (TTechForm *tech = SetSup->TechForm())
        tech->BringToFront();
}

void TMainForm::BaseEditChange(QObject *)
{
    // Refilling the empty box raises this handler again, which processes
    // "0" completely before this call reads the text.
    if (BaseEdit->Text().isEmpty())
        BaseEdit->setText(QStringLiteral("0"));
    try {
        const QString text = BaseEdit->Text();
        const std::uint32_t settable = std::uint32_t(StrToInt(QLatin1Char('$') + text)) & AddressMask;
        const QString rendering = IntToHex(settable);
        // Only ASCII letters reach this point: anything else failed above.
        BaseLabelFeedback->setCaption(StripLeadingZeros(text).toUpper() != rendering ? rendering : QString());
        SetAccessibleDescription(BaseEdit, feedbackDescription(BaseLabelFeedback->Caption()));
        for (int bit = 3; bit <= 9; ++bit)
            BaseJumpers[bit - FirstAddressBit]->setClosed((settable & (1u << bit)) == 0);
        BaseEdit->setColor(Colors::clWindow);
    } catch (const std::exception &) {
        // A text that is no address greys the box and changes nothing else.
        BaseEdit->setParentColor(true);
        SetAccessibleDescription(BaseEdit, QStringLiteral("Not an address in hex"));
    }
}

void TMainForm::BaseJumperClick(QObject *)
{
    std::uint32_t address = 0;
    for (int bit = 3; bit <= 9; ++bit) {
        if (!BaseJumpers[bit - FirstAddressBit]->Closed())
            address |= 1u << bit;
    }
    BaseEdit->setText(IntToHex(address));
}

// Shows the IRQ the jumpers select ("IRQs Disabled" when none is
// installed), so that the list never names an interrupt other than the one
// the card is set to; set by the program, it changes no jumper.
void TMainForm::IRQPanelEnter(QObject *)
{
    int index = 0;
    for (TTwoJumper *jumper : IRQJumpers) {
        if (jumper->Closed()) {
            index = jumper->Tag();
            break;
        }
    }
    IRQCombo->setItemIndex(index);
}

void TMainForm::IRQComboChange(QObject *)
{
    for (std::size_t i = 0; i < IRQJumpers.size(); ++i)
        IRQJumpers[i]->setClosed(IRQCombo->ItemIndex() == int(i) + 1);
}

void TMainForm::IRQJumperClick(QObject *Sender)
{
    auto *jumper = qobject_cast<TTwoJumper *>(Sender);
    if (!jumper)
        throw std::runtime_error("Invalid class typecast");
    IRQCombo->setItemIndex(jumper->Closed() ? jumper->Tag() : 0);
    IRQComboChange(Sender);
}
