// SPDX-License-Identifier: MIT
#include "platform/Component.h"

#include <QObject>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

QObject *owned(QObject &owner, const char *name)
{
    // The owner is the QObject parent as well, so deleting the owner deletes the component too.
    auto *component = new QObject(&owner);
    SetOwner(component, &owner);
    SetComponentName(component, QLatin1String(name));
    return component;
}

TEST(Component, OwnerKeepsItsComponentsInOrderUntilTheyAreDestroyed)
{
    QObject owner;
    QObject *a = owned(owner, "A");
    QObject *b = owned(owner, "B");
    QObject *c = owned(owner, "C");
    EXPECT_EQ(Owner(b), &owner);
    EXPECT_EQ(Components(&owner), (QList<QObject *>{a, b, c}));
    // Destruction alone takes a component out of its owner's list.
    delete b;
    EXPECT_EQ(Components(&owner), (QList<QObject *>{a, c}));
    // Detached from its owner, though it stays the owner's QObject child.
    SetOwner(a, nullptr);
    EXPECT_EQ(Owner(a), nullptr);
    EXPECT_EQ(Components(&owner), QList<QObject *>{c});
}

TEST(Component, DestroyedOwnerLeavesNoTrace)
{
    QObject survivor;
    auto owner = std::make_unique<QObject>();
    // The survivor is no QObject child, so it outlives its owner.
    SetOwner(&survivor, owner.get());
    owner.reset();
    EXPECT_EQ(Owner(&survivor), nullptr);
    // A new owner, possibly at the freed address, starts empty.
    auto next = std::make_unique<QObject>();
    // The owner's destruction must leave no entry behind that a new object at the same address
    // would inherit.
    EXPECT_TRUE(Components(next.get()).isEmpty());
}

// A component may outlive main, as a static form does; leaving its owner
// then must not touch tables already gone. Run in a fresh process, where
// the tables are made after the static owner and so would go first.
TEST(ComponentDeathTest, StaticOwnerOutlivesMain)
{
    // The threadsafe style runs the test again in a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static QObject owner;
            owned(owner, "Survivor");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Component, FindsOnlyOwnComponentsWithoutRegardToCase)
{
    QObject owner, other;
    QObject *edit = owned(owner, "BaseEdit");
    auto *helper = new QObject(&owner);
    helper->setObjectName(QStringLiteral("Helper"));
    owned(other, "Elsewhere");
    // Helper is only a QObject child and never an owned component, and this component is owned but
    // has no name.
    owned(owner, ""); // made in code, without a name
    const struct {
        const char *name;
        QObject *found;
        const char *why;
    } cases[] = {
        {"baseedit", edit, "any letter case"}, {"Helper", nullptr, "a child is no component"},
        {"Elsewhere", nullptr, "another owner's"}, {"", nullptr, "no name"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FindComponent(&owner, QLatin1String(c.name)), c.found) << c.why;
    }
}

// Names are looked up in an index; it follows every way a component's name
// or owner can change.
TEST(Component, FindsComponentsThroughRenamesMovesAndDestruction)
{
    QObject owner, other;
    QObject *a = owned(owner, "Alpha");
    QObject *b = owned(owner, "Beta");
    const auto found = [&](const char *name) { return FindComponent(&owner, QLatin1String(name)); };

    SetComponentName(a, QStringLiteral("Gamma"));
    EXPECT_EQ(found("alpha"), nullptr) << "renamed: the old name is gone";
    EXPECT_EQ(found("GAMMA"), a);
    // The old name is freed from the index, in any letter case.
    EXPECT_NO_THROW(SetComponentName(b, QStringLiteral("ALPHA"))) << "and free for another";

    // setObjectName goes around SetComponentName and its checks, yet the index still follows.
    b->setObjectName(QStringLiteral("Delta"));
    EXPECT_EQ(found("delta"), b) << "renamed by code, past the rules";
    EXPECT_EQ(found("alpha"), nullptr);

    SetOwner(b, &other);
    b->setObjectName(QStringLiteral("Epsilon"));
    EXPECT_EQ(found("delta"), nullptr) << "moved to another owner";
    EXPECT_EQ(found("epsilon"), nullptr) << "renamed after the move";
    EXPECT_EQ(FindComponent(&other, QStringLiteral("epsilon")), b);

    // Code may give a second component a name that is taken: the one added
    // first is found, the other once the first is gone.
    auto *twin = new QObject(&owner);
    twin->setObjectName(QStringLiteral("gamma"));
    // The twin is named before it is owned, so its clash with a's name in another case is never
    // checked.
    SetOwner(twin, &owner);
    EXPECT_EQ(found("Gamma"), a);
    delete a;
    EXPECT_EQ(found("Gamma"), twin);
    delete twin;
    EXPECT_EQ(found("Gamma"), nullptr);
    // b was moved to the other owner and a and twin were deleted, so nothing is left.
    EXPECT_TRUE(Components(&owner).isEmpty());
}

TEST(Component, NamesAreUniquePerOwnerInAnyLetterCase)
{
    QObject owner, other;
    QObject *first = owned(owner, "Settings1");
    QObject *second = owned(owner, "Options1");
    try {
        // Names collide without regard to case; the clash throws and leaves the old name in place.
        SetComponentName(second, QStringLiteral("SETTINGS1"));
        FAIL() << "a second component took the name";
    } catch (const EComponentError &e) {
        EXPECT_STREQ(e.what(), "A component named SETTINGS1 already exists");
    }
    EXPECT_EQ(second->objectName(), QStringLiteral("Options1"));
    EXPECT_NO_THROW(SetComponentName(first, QStringLiteral("settings1"))) << "renaming itself";
    EXPECT_NO_THROW(owned(other, "Settings1")) << "another owner's components are apart";
    // A name that starts with a digit or holds a space is refused, while an empty name is allowed.
    EXPECT_THROW(SetComponentName(second, QStringLiteral("1st")), EComponentError);
    EXPECT_THROW(SetComponentName(second, QStringLiteral("Port 0")), EComponentError);
    EXPECT_NO_THROW(SetComponentName(second, QString()));
}

TEST(Component, UniqueNameTakesTheSmallestFreeNumber)
{
    const struct
    {
        const char *name;
        QStringList taken;
        const char *prefix;
        const char *expected;
    } rows[] = {
        {"first", {}, "Settings", "Settings1"},
        {"taken in another case", {QStringLiteral("settings1")}, "Settings", "Settings2"},
        {"a gap", {QStringLiteral("Settings2")}, "Settings", "Settings1"},
        {"a run", {QStringLiteral("IRQ1"), QStringLiteral("IRQ2"), QStringLiteral("IRQ4")}, "IRQ", "IRQ3"},
        {"empty prefix", {}, "", "Item1"},
        {"prefix starting with a digit", {QStringLiteral("Item1")}, "0Port", "Item2"},
    };
    for (const auto &row : rows) {
        // A fresh owner for each row, so the names taken in one row do not carry into the next.
        QObject owner;
        for (const QString &name : row.taken)
            owned(owner, name.toLatin1().constData());
        EXPECT_EQ(UniqueComponentName(&owner, QLatin1String(row.prefix)), QLatin1String(row.expected)) << row.name;
    }
}

} // namespace
