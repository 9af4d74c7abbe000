// The base widget: what a parent hands down, the keyed children and their lifetime.
#include <gtest/gtest.h>

#include "ui/CCTransform.h"

namespace {

// Counts destructions so that a test can see every node deleted exactly once.
struct Counted : CCTransform {
    // The counter belongs to the test and must outlive the node, whose destructor still writes to
    // it.
    explicit Counted(int* deaths) : m_deaths(deaths) {}
    ~Counted() override { ++*m_deaths; }
    int* m_deaths;
};

// A node's render position is its position plus its local position, and its children receive that
// sum as their own position. The z-order is passed down in the same way.
TEST(CCTransform, ParentHandsDownRenderPositionAndZOrder) {
    auto* root = new CCTransform();
    root->SetPosition(100, 200);
    root->SetLocalPos(5, -5);
    root->SetZOrder(3);
    root->SetLocalZOrder(2);
    auto* child = new CCTransform();
    child->SetLocalPos(1, 1);
    child->SetLocalZOrder(1);
    ASSERT_TRUE(root->AddChildTransform("child", child));
    auto* grandchild = new CCTransform();
    ASSERT_TRUE(child->AddChildTransform("g", grandchild));

    // 100 + 5 and 200 - 5. The child's own local 1, 1 is not included here; it first shows in the
    // grandchild's 106, 196.
    EXPECT_EQ(child->GetPosition(), engine::Point(105, 195));
    EXPECT_EQ(child->GetZOrder(), 5);
    EXPECT_EQ(grandchild->GetPosition(), engine::Point(106, 196));
    EXPECT_EQ(grandchild->GetZOrder(), 6);

    root->Move(10, 0);  // the grandparent moves: every descendant follows
    // The child's position becomes 115, 195, and its local 1, 1 makes 116, 196. The grandchild has
    // no local offset and lands on the same point.
    EXPECT_EQ(child->GetRenderPosition(), engine::Point(116, 196));
    EXPECT_EQ(grandchild->GetRenderPosition(), engine::Point(116, 196));
    root->SetLocalZOrder(-10);
    // 3 - 10 gives the child -7, and its local 1 makes -6 for the grandchild.
    EXPECT_EQ(grandchild->GetZOrder(), -6);

    root->SetPos(0, 0);  // stores only
    EXPECT_EQ(root->GetPositionX(), 0);
    // Still the 115 from the move: SetPos does not pass the new value down, so children follow
    // only through the other setters.
    EXPECT_EQ(child->GetPositionX(), 115);
    delete root;
}

TEST(CCTransform, ZOrderTruncatesTowardZero) {
    CCTransform node;
    node.SetZOrder(-3);
    node.SetLocalZOrder(1);
    // The local order is not part of GetZOrder; only the render order adds it: -3 + 1 = -2.
    EXPECT_EQ(node.GetZOrder(), -3);
    EXPECT_EQ(node.GetRenderZOrder(), -2);
}

TEST(CCTransform, HitRectangleIsCentredOnRenderPositionPlusOffset) {
    CCTransform node;
    node.SetOriginalSize(engine::Size(40, 20));
    node.SetPosition(100, 100);
    node.SetOffsetPoint(engine::Point(10, 0));
    // The centre is 100 + 10, 100. Half the size to each side gives 90 to 130 across and 90 to 110
    // upwards.
    EXPECT_EQ(node.rect(), engine::Rect(90, 90, 40, 20));
    EXPECT_TRUE(node.ContainsTouchLocation(engine::Point(130, 110)));  // edges count
    EXPECT_FALSE(node.ContainsTouchLocation(engine::Point(131, 100)));
    // Hiding moves a node far away instead of switching it off, so the hit rectangle must move
    // along or a hidden node would still take touches.
    node.SetLocalPosX(CCTransform::kHideOffset);
    EXPECT_FALSE(node.ContainsTouchLocation(engine::Point(110, 100)));
}

TEST(CCTransform, TakenKeyRejectsTheNewChildUnchanged) {
    CCTransform root;
    root.SetPosition(50, 60);
    auto* first = new CCTransform();
    auto* second = new CCTransform();
    ASSERT_TRUE(root.AddChildTransform("k", first));
    // A refused child stays with the caller, so it must not be given a parent, a key or the root's
    // position of 50, 60.
    EXPECT_FALSE(root.AddChildTransform("k", second));
    EXPECT_EQ(root.GetChild("k"), first);
    EXPECT_EQ(root.GetChildLength(), 1);
    EXPECT_EQ(second->GetParent(), nullptr);
    EXPECT_TRUE(second->GetKey().empty());
    EXPECT_EQ(second->GetPositionX(), 0);
    delete second;  // still the caller's: deleting it leaves the first child in place
    EXPECT_EQ(root.GetChild("k"), first);
}

TEST(CCTransform, DeletionRemovesEveryDescendantOnceAndUnlinksFromParent) {
    int deaths = 0;
    auto* root = new Counted(&deaths);
    auto* a = new Counted(&deaths);
    auto* b = new Counted(&deaths);
    root->AddChildTransform("a", a);
    root->AddChildTransform("b", b);
    a->AddChildTransform("a1", new Counted(&deaths));
    a->AddChildTransform("a2", new Counted(&deaths));

    // Deleted directly rather than through its parent. It has to remove itself from the root, or
    // the root would later delete it again.
    delete b;
    EXPECT_EQ(root->GetChild("b"), nullptr);
    EXPECT_EQ(deaths, 1);
    root->DelChildTransform("missing");
    EXPECT_EQ(deaths, 1);
    root->DelChildTransform("a");
    // The earlier 1 plus a and its two children.
    EXPECT_EQ(deaths, 4);
    EXPECT_EQ(root->GetChildLength(), 0);
    delete root;
    EXPECT_EQ(deaths, 5);
}

TEST(CCTransform, AnimationHooksRunChildrenFirstInKeyOrder) {
    // Static, because the methods of a local struct cannot use the ordinary local variables around
    // it. It is cleared below for repeated runs.
    static std::string order;
    struct Named : CCTransform {
        explicit Named(std::string n) : name(std::move(n)) {}
        void RunAnime() override { order += name; }
        std::string name;
    };
    order.clear();
    Named root("R");
    // Added before "a" on purpose: the expected result follows the key order, not the order of
    // adding.
    root.AddChildTransform("b", new Named("B"));
    root.AddChildTransform("a", new Named("A"));
    root.GetChild("a")->AddChildTransform("x", new Named("X"));
    root.RunAnimeAll();
    // X runs before its parent A, then B follows, and the root comes last.
    EXPECT_EQ(order, "XABR");
}

}  // namespace
