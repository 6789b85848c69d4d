#include "PageHandlers.h"
#include "SetupCtrls/Register.h"
#include "platform/Form.h"
#include "platform/PageReader.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <random>

namespace {

// Takes the page's root under another class name.
class TMutantForm : public TPageHandlers
{
    Q_OBJECT
};

QString realPage()
{
    QFile file(QStringLiteral(":/template/MainForm.page"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("object MainForm: TMainForm"),
                                                    QStringLiteral("object MainForm: TMutantForm"));
}

// A short version of the fuzz harness for every test run: damaged copies of
// the real page either load or fail with EPageError, never anything else.
// Tokens are swapped as well as bytes, so that copies stay close enough to a
// page to reach the building of components, not only the parser.
TEST(PageMutation, DamagedCopiesOfThePageLoadOrFailWithAPageError)
{
    RegisterSetupCtrls();
    const QString page = realPage();
    ASSERT_FALSE(page.isEmpty());
    {
        // Else every copy would fail early and the test would reach nothing.
        TMutantForm form;
        EXPECT_NO_THROW(TPageReader::LoadFromText(&form, page, QStringLiteral("MainForm.page"), QStringLiteral(":/template")))
            << "the undamaged page loads, handlers and all";
    }
    QStringList tokens;
    for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral(R"([A-Za-z_][\w.]*|-?\$?\d+|'[^'\n]*'|\S)")).globalMatch(page))
        tokens.append(m.captured());
    tokens << QStringLiteral("object X: TLabel") << QStringLiteral("end") << QStringLiteral("4294967296")
           << QStringLiteral("'/dev/zero'") << QStringLiteral("'../QX7720.jpg'") << QStringLiteral("objectName");

    std::mt19937 random(7720);
    const auto below = [&](qsizetype n) { return qsizetype(random() % quint32(std::max<qsizetype>(n, 1))); };
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        QString text = page;
        const int mutations = 1 + int(random() % 2);
        for (int m = 0; m < mutations; ++m) {
            const qsizetype at = below(text.size());
            switch (random() % 5) {
            case 0: text[at] = QChar(char16_t(random() % 128)); break;
            case 1: text.remove(at, below(40)); break;
            case 2: text.insert(at, tokens[below(tokens.size())] + QLatin1Char(' ')); break;
            case 3: {
                // Replaces the token at a random place by another.
                const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral(R"(\s)")), at);
                text.replace(at, (end < 0 ? text.size() : end) - at, tokens[below(tokens.size())]);
                break;
            }
            default: text.insert(at, text.mid(below(text.size()), below(200))); break;
            }
        }
        TMutantForm form;
        try {
            TPageReader::LoadFromText(&form, text, QStringLiteral("MainForm.page"), QStringLiteral(":/template"));
            ++loaded;
        } catch (const EPageError &) {
        }
    }
    // Single damaged bytes in comments or captions leave a loadable page.
    EXPECT_GT(loaded, 0);
}

} // namespace

#include "PageMutationTest.moc"
