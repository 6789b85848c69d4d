// SPDX-License-Identifier: MIT
#include "platform/Event.h"
#include "platform/Form.h"
#include "platform/page/PageReader.h"
#include "platform/StdClasses.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

// Events of the shapes components use: a query that returns text, and one
// that also passes a flag by reference.
using TQueryEvent = TEvent<QString(QObject *Sender, int Index)>;
using TCheckEvent = TEvent<QString(QObject *Sender, quint8 Channel, bool &ItsAllBad)>;

// A component whose three events are Qt properties, so the page reader can assign them by handler
// name; there is one property per event shape.
class TEventSource : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TNotifyEvent OnNotify MEMBER OnNotify)
    Q_PROPERTY(TQueryEvent OnQuery MEMBER OnQuery)
    Q_PROPERTY(TCheckEvent OnCheck MEMBER OnCheck)

public:
    explicit TEventSource(QObject *parent = nullptr) : QObject(parent) {}

    TNotifyEvent OnNotify;
    TQueryEvent OnQuery;
    TCheckEvent OnCheck;
};

// The form the page loads into; its public slots are the handlers that page lines name.
class TEventForm : public TForm
{
    Q_OBJECT

public:
    QList<QObject *> Notified;

public slots:
    void Notify(QObject *Sender) { Notified.append(Sender); }
    QString CardText(QObject *, int Index) { return QStringLiteral("Card %1").arg(Index); }
    QString ChannelText(QObject *, quint8 Channel, bool &ItsAllBad)
    {
        // Once true the flag stays true, which lets one flag gather a result over several calls.
        ItsAllBad = ItsAllBad || Channel == 3;
        return QStringLiteral("Channel %1").arg(Channel);
    }
    // Same shape as Notify, so a binding to it can be told apart from a binding to Notify by
    // comparison.
    void Other(QObject *Sender) { Notified.append(Sender); }
};

namespace {

class Events : public ::testing::Test
{
protected:
    // Runs once for the suite: the two event types are registered so properties of those types can
    // be set, and TEventSource so the page can create it by class name.
    static void SetUpTestSuite()
    {
        RegisterStdClasses();
        RegisterEventType<TQueryEvent>();
        RegisterEventType<TCheckEvent>();
        TPageReader::RegisterClass<TEventSource>();
    }

    void load(const QString &body)
    {
        TPageReader::LoadFromText(&form, QStringLiteral("object Form: TEventForm\n  object Source: TEventSource\n%1  end\nend\n").arg(body),
                                  QStringLiteral("test.page"));
        source = form.findChild<TEventSource *>(QStringLiteral("Source"));
        ASSERT_NE(source, nullptr);
    }

    TEventForm form;
    TEventSource *source = nullptr;
};

TEST_F(Events, EveryShapeIsBoundByHandlerNameAndCalledFromCode)
{
    // The lower-case 'notify' still binds to the Notify slot.
    load(QStringLiteral("    OnNotify = notify\n    OnQuery = CardText\n    OnCheck = ChannelText\n"));
    ASSERT_TRUE(source->OnNotify);
    source->OnNotify(source);
    EXPECT_EQ(form.Notified, QList<QObject *>{source});

    EXPECT_EQ(source->OnQuery(source, 2), QStringLiteral("Card 2"));

    // The flag is shared across calls, as a pass over channels shares it.
    bool bad = false;
    EXPECT_EQ(source->OnCheck(source, 1, bad), QStringLiteral("Channel 1"));
    EXPECT_FALSE(bad);
    EXPECT_EQ(source->OnCheck(source, 3, bad), QStringLiteral("Channel 3"));
    EXPECT_TRUE(bad) << "the reference parameter reaches the handler";
    source->OnCheck(source, 4, bad);
    EXPECT_TRUE(bad);
}

TEST_F(Events, AHandlerOfAnotherShapeIsRefusedNamingBoth)
{
    // Each row binds a handler of the wrong shape, or one that does not exist; the message names
    // handler, event and object, and spells the event's parameters with quint8 as uchar and the
    // reference as bool&.
    const struct {
        const char *name;
        const char *line;
        const char *message;
    } rows[] = {
        {"notify bound to a query", "    OnNotify = CardText\n",
         "test.page:3: Handler 'CardText' does not fit event 'OnNotify' of Source, which passes (QObject*)"},
        {"query bound to a notify", "    OnQuery = Notify\n",
         "test.page:3: Handler 'Notify' does not fit event 'OnQuery' of Source, which passes (QObject*, int) -> QString"},
        {"flag by value", "    OnCheck = CardText\n",
         "test.page:3: Handler 'CardText' does not fit event 'OnCheck' of Source, which passes (QObject*, uchar, bool&) -> QString"},
        {"no such handler", "    OnCheck = Missing\n", "test.page:3: Unknown handler 'Missing' for event 'OnCheck' of Source"},
    };
    for (const auto &row : rows) {
        TEventForm other;
        // Loading must throw EPageError; a load that returns records a failure for the row.
        try {
            TPageReader::LoadFromText(
                &other, QStringLiteral("object Form: TEventForm\n  object Source: TEventSource\n%1  end\nend\n").arg(QLatin1String(row.line)),
                QStringLiteral("test.page"));
            ADD_FAILURE() << row.name << ": loaded";
        } catch (const EPageError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QLatin1String(row.message)) << row.name;
        }
    }
}

// A copy holds the handler it had when copied; later assignments to the source, including clearing
// it, do not change it.
TEST_F(Events, ACopyIsAValueThatLaterAssignmentsDoNotReach)
{
    load(QStringLiteral("    OnNotify = Notify\n"));
    TEventSource target;
    EXPECT_FALSE(target.OnNotify) << "unassigned until copied";
    target.OnNotify = source->OnNotify;
    // Equal while both hold the same handler; after the source is rebound to Other they differ.
    EXPECT_TRUE(target.OnNotify == source->OnNotify);

    source->OnNotify = TNotifyEvent(&form, &TEventForm::Other);
    EXPECT_FALSE(target.OnNotify == source->OnNotify);
    source->OnNotify = nullptr;
    target.OnNotify(&target);
    EXPECT_EQ(form.Notified, QList<QObject *>{&target}) << "the copy still calls the handler it was given";
}

// Calling an unassigned event returns a default QString, and once the handler's object is deleted
// the call returns the same instead of reaching it.
TEST(Event, AnUnassignedEventDoesNothingAndAGoneObjectIsNotCalled)
{
    TQueryEvent query;
    EXPECT_FALSE(query);
    EXPECT_EQ(query(nullptr, 1), QString());

    auto form = std::make_unique<TEventForm>();
    query = TQueryEvent(form.get(), &TEventForm::CardText);
    EXPECT_EQ(query(nullptr, 5), QStringLiteral("Card 5"));
    form.reset();
    EXPECT_EQ(query(nullptr, 5), QString()) << "the handler's object is gone";
}

} // namespace

#include "EventTest.moc"
