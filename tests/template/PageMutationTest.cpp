// SPDX-License-Identifier: MIT
#include "PageHandlers.h"
#include "SetupCtrls/Register.h"
#include "platform/Component.h"
#include "platform/Form.h"
#include "platform/page/PageReader.h"

#include <QFile>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <random>
#include <utility>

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

// The page's integer properties by the name a page gives them: those of
// the component's own classes and of its parts (Font.Height), not Qt's.
QStringList integerProperties(const QObject *object, const QString &prefix = QString())
{
    QStringList names;
    for (const QMetaObject *m = object->metaObject(); m && m->className()[0] != 'Q'; m = m->superClass()) {
        for (int i = m->propertyOffset(); i < m->propertyCount(); ++i) {
            const QMetaProperty property = m->property(i);
            const QString name = prefix + QLatin1String(property.name());
            switch (property.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::LongLong:
                names.append(name);
                break;
            default:
                if (property.metaType().flags() & QMetaType::PointerToQObject) {
                    const QObject *part = property.read(object).value<QObject *>();
                    if (part && part->parent() == object)
                        names += integerProperties(part, name + QLatin1Char('.'));
                }
            }
        }
    }
    return names;
}

// Every integer property of every class on the page, at values that break
// integer arithmetic or no screen can show: each copy loads or fails with a
// page error naming the line of the value. Under the sanitizers an overflow
// anywhere ends the test.
TEST(PageMutation, ExtremeValuesLoadOrFailWithAPageError)
{
    RegisterSetupCtrls();
    const QString page = realPage();
    ASSERT_FALSE(page.isEmpty());
    TMutantForm form;
    TPageReader::LoadFromText(&form, page, QStringLiteral("MainForm.page"), QStringLiteral(":/template"));
    QList<QObject *> samples{&form};
    QSet<const QMetaObject *> classes;
    for (QObject *component : Components(&form)) {
        if (!classes.contains(component->metaObject())) {
            classes.insert(component->metaObject());
            samples.append(component);
        }
    }
    const qint64 values[] = {2147483647, -2147483647 - 1, 1 << 29, -(1 << 29), 65536, 32768, 32767, -32768, -32769, -1, 0};
    const QStringList lines = page.split(QLatin1Char('\n'));
    // Decoding and scaling the photograph is most of a page's cost; only
    // the board image and its circles do arithmetic with it.
    QStringList withoutPhotograph = lines;
    withoutPhotograph.replaceInStrings(QRegularExpression(QStringLiteral(R"(^\s*Picture\.Data = .*$)")), QString());
    int pages = 0;
    int refused = 0;
    for (const QObject *sample : std::as_const(samples)) {
        const QRegularExpression header(QStringLiteral(R"(\s*object %1:.*)").arg(sample->objectName()));
        const qsizetype at = lines.indexOf(header);
        ASSERT_GE(at, 0) << sample->objectName().toStdString();
        const bool drawsPhotograph = sample->inherits("TBoardImage") || sample->inherits("TBoardHighlight");
        for (const QString &property : integerProperties(sample)) {
            for (const qint64 value : values) {
                QStringList copy = drawsPhotograph ? lines : withoutPhotograph;
                copy.insert(at + 1, QStringLiteral("%1 = %2").arg(property).arg(value));
                const std::string where = QStringLiteral("%1.%2 = %3").arg(sample->objectName(), property).arg(value).toStdString();
                ++pages;
                TMutantForm mutant;
                try {
                    TPageReader::LoadFromText(&mutant, copy.join(QLatin1Char('\n')), QStringLiteral("MainForm.page"),
                                              QStringLiteral(":/template"));
                } catch (const EPageError &e) {
                    ++refused;
                    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("MainForm.page:%1:").arg(at + 2)))
                        << where << ": " << e.what();
                }
            }
        }
    }
    EXPECT_GT(pages, 600) << "every integer property of every class is tried: " << pages;
    EXPECT_GT(refused, 0);
}

} // namespace

#include "PageMutationTest.moc"
