// Masked pictures, particle effects, picture-digit numbers, text input and the table view.
#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "engine/Jni.h"
#include "engine/Menu.h"
#include "engine/ParticleExamples.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "foundation/QvoMath.h"
#include "proj.android/jni/NativeEntry.h"
#include "ui/effects/CCAnimeParticle.h"
#include "ui/inputs/CCEditBoxEx.h"
#include "ui/CCGameLayer.h"
#include "ui/inputs/CCInputEditBox.h"
#include "ui/pictures/CCMaskAnime.h"
#include "ui/numbers/CCNumberDoubleMode.h"
#include "ui/numbers/CCNumberManger.h"
#include "ui/numbers/CCNumberSprite.h"
#include "ui/effects/CCParticleFirefly.h"
#include "ui/effects/CCParticleGhostFire.h"
#include "ui/views/CCTableViewCellEx.h"
#include "ui/views/CCTableViewEx.h"
#include "ui/numbers/CCTimeNumberMode.h"

namespace {

// Wall clock in milliseconds, moved by hand. It is not reset between tests, so only differences
// count, never the value itself.
int64_t g_ms = 5000000;

// Supplies a layer of priority 0 and a clock that stands still until a test moves it. The digit
// tests build on this fixture, while the others use it directly for masks, particles, edit boxes
// and the table.
class EffectsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_layer = CCGameLayer::create(0, m_scene);
        // The address is handed over, not the value, so a later change of g_ms moves the time the
        // widgets see without another call.
        uitest::UseFakeWall(&g_ms);
    }
    CCGameLayer* m_layer = nullptr;
};

// The picture is 40x100 and the mask 50x120, and the result takes the mask's size. The cut has a
// texture of its own instead of an atlas frame and is shown flipped in y, because OpenGL textures
// drawn off screen come out upside down.
TEST_F(EffectsTest, MaskCutIsRemadeWhenThePictureScaleChanges) {
    AddAtlas("Hud", {{"water.png", 40, 100}, {"bottle.png", 50, 120}});
    // Both pictures must exist; a missing mask gives null, not an unmasked picture.
    EXPECT_EQ(CCMaskAnime::Create("Hud", "water.png", "absent.png", m_layer), nullptr);
    CCMaskAnime* m = CCMaskAnime::Create("Hud", "water.png", "bottle.png", m_layer);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getContentSize(), engine::Size(50, 120));
    engine::Sprite* shown = m->GetMaskedSprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTexture()->getContentSize(), engine::Size(50, 120));
    EXPECT_TRUE(shown->isFlipY());
    m->RunAnime();  // already running: one sprite
    EXPECT_EQ(m_layer->getChildrenCount(), 1u);
    m->SetPosition(100, 200);
    m->SetFrontSpriteScaleH(0.5f);
    // The old cut has to leave the layer as the new one joins, or each change of scale would add a
    // sprite. The pointer in shown may be stale from here on, so the sprite is fetched again
    // below.
    EXPECT_EQ(m_layer->getChildrenCount(), 1u);
    EXPECT_EQ(m->GetPictureSprite()->getScaleY(), 0.5f);
    // At half scale the 100-high picture is 50 high, so its centre must be at 25 for its lower
    // edge to sit at 0.
    EXPECT_EQ(m->GetPictureSprite()->getPositionY(), 25);  // the cut fills the mask from its bottom edge
    // The remade sprite has to take over the position that was set before the change of scale.
    EXPECT_EQ(m->GetMaskedSprite()->getPosition(), engine::Point(100, 200));
    delete m;
    EXPECT_EQ(m_layer->getChildrenCount(), 0u);
}

// Stands in for the random source: FixedDraw returns this number, so a test can choose the outcome
// of a draw.
long g_draw = 0;
long FixedDraw() {
    return g_draw;
}

// Kinds 17 and -1 and an unknown picture are refused with null. The child count near the end also
// shows that the refused calls left nothing on the layer.
TEST_F(EffectsTest, ParticleKindsAndTheirSizes) {
    ASSERT_TRUE(uitest::WritePng(m_data.path() + "spark.png", 16, 16));
    random_seam::SetDraw(FixedDraw);
    EXPECT_EQ(CCAnimeParticle::Create("spark", 17, m_layer), nullptr);
    EXPECT_EQ(CCAnimeParticle::Create("spark", -1, m_layer), nullptr);
    EXPECT_EQ(CCAnimeParticle::Create("nopicture", 1, m_layer), nullptr);
    // Kind 0 gives 40 plus the draw modulo 40, so 39 gives 79 and 40 wraps to 40 again. Kind 14
    // gives 20 plus the draw modulo 10, so 9 gives 29 and 10 gives 20. Kind 1 is listed with its
    // size of 30.
    const struct {
        int kind;
        long draw;
        float size;
    } ghosts[] = {{1, 7, 30}, {0, 0, 40}, {0, 39, 79}, {0, 40, 40}, {14, 9, 29}, {14, 10, 20}};
    for (const auto& g : ghosts) {
        g_draw = g.draw;
        auto* s = dynamic_cast<CCParticleGhostFire*>(CCAnimeParticle::MakeSystem(g.kind));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetSize(), g.size) << g.kind << " " << g.draw;
        EXPECT_EQ(s->startSize, g.size);
        EXPECT_EQ(s->emissionRate, 320);
        EXPECT_TRUE(s->blendAdditive);
    }
    // For these kinds only creation is checked; the kind is printed so that a failure names it.
    for (int kind = 2; kind <= 12; ++kind) EXPECT_NE(CCAnimeParticle::MakeSystem(kind), nullptr) << kind;

    CCAnimeParticle* p = CCAnimeParticle::Create("spark", 13, m_layer);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetWidth(), 16);
    // The picture is a file of its own, not an atlas frame, so the particles use all 16x16 of it.
    EXPECT_EQ(p->GetSystem()->getTextureRect(), engine::Rect(0, 0, 16, 16));
    CCAnimeParticle* q = CCAnimeParticle::Create("spark", 1, m_layer);
    p->SetZOrder(5);
    EXPECT_EQ(p->GetSystem()->getZOrder(), 5);
    p->SetPosition(10, 20);
    // Move is relative: 10, 20 becomes 15, 25.
    p->Move(5, 5);
    EXPECT_EQ(p->GetPosition(), engine::Point(15, 25));
    delete p;
    delete q;
    EXPECT_EQ(m_layer->getChildrenCount(), 0u);

    testenv::UseWindow(8, 1136);  // a tiny window: no draw range, no modulo by zero
    auto* tiny = dynamic_cast<CCParticleGhostFire*>(CCAnimeParticle::MakeSystem(14));
    ASSERT_NE(tiny, nullptr);
    // The size follows the window width: 20 of 640 is one part in 32, and so is 0.25 of 8. The
    // range of 10 shrinks in the same way to 0.125, which is zero as a whole number.
    EXPECT_EQ(tiny->GetSize(), 0.25f);
}

TEST_F(EffectsTest, FireflyLosesAlphaFiveTimesFasterAndKeepsItsColour) {
    // Makes the protected particle steps callable, so that one particle can be created and aged by
    // hand without a scene or a running system.
    struct Probe : CCParticleFirefly {
        static Probe* make() {
            auto* p = new Probe();
            p->initFirefly(kParticles);
            // The autorelease pool owns the system from here, so the test must not delete it.
            p->autorelease();
            return p;
        }
        void spawn(Particle& p) { initParticle(p); }
        void step(Particle& p, float dt) { updateParticle(p, dt); }
    };
    random_seam::SetDraw(FixedDraw);
    g_draw = 1;  // yellow-green
    Probe* f = Probe::make();
    // With the variances at zero the particle gets the exact start colour, and the comparisons
    // below need no range.
    f->startColorVar = engine::Color4F(0, 0, 0, 0);
    f->endColorVar = engine::Color4F(0, 0, 0, 0);
    engine::ParticleSystem::Particle p;
    f->spawn(p);
    EXPECT_FLOAT_EQ(p.color.g, 1);
    EXPECT_FLOAT_EQ(p.color.b, 0.125f);
    EXPECT_FLOAT_EQ(p.color.a, 1);
    for (int i = 0; i < 25; ++i) f->step(p, 0.1f);  // 2.5 s of a 10 s life
    EXPECT_NEAR(p.color.a, 0, 0.01f);               // faded out at a quarter of its life
    // Red and blue are unchanged after the same 25 steps, so the faster rate must apply to alpha
    // alone.
    EXPECT_FLOAT_EQ(p.color.r, 0.933f);
    EXPECT_FLOAT_EQ(p.color.b, 0.125f);
    EXPECT_EQ(CCParticleFirefly_he::create()->totalParticles, 200u);
    EXPECT_EQ(CCParticleFirefly_sm::create()->totalParticles, 50u);
}

// Adds an atlas with ten digits, each 20 wide, and a colon 10 wide. The numbers hang under
// m_parent, so the x values checked below are relative to it and its own 100, 100 does not appear
// in them.
class DigitsTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        std::vector<uitest::FrameDef> frames;
        // The names run from d0.png to d9.png; the tests pass "d" as the prefix from which a
        // number finds its pictures.
        for (int d = 0; d <= 9; ++d) frames.push_back({"d" + std::to_string(d) + ".png", 20, 30});
        frames.push_back({"colon.png", 10, 30});
        AddAtlas("Digits", frames);
        m_parent = new CCTransform();
        m_parent->SetPosition(100, 100);
    }
    void TearDown() override {
        // The parent goes first, while the scene and layer that the base class takes down still
        // exist.
        delete m_parent;
        EffectsTest::TearDown();
    }
    // Digits are stored from the units upwards, so walking backwards gives the reading order.
    // Hidden places are skipped, which makes a suppressed leading zero visible as a shorter
    // string.
    std::string Shown(CCNumberManger* n) {
        std::string s;
        for (auto it = n->GetDigits().rbegin(); it != n->GetDigits().rend(); ++it)
            if ((*it)->IsShown()) s += char('0' + (*it)->GetShownDigit());
        return s;
    }
    CCTransform* m_parent = nullptr;
};

TEST_F(DigitsTest, DigitsHideLeadingZerosAndSitSideBySide) {
    CCNumberManger* n =
        CCNumberManger::create("Digits", "d", "n", m_layer, m_parent, 3, kAlignLeftEnd, false);
    n->SetPosition(engine::Point(0, 0));
    n->SetValue(7);
    EXPECT_EQ(Shown(n), "7");
    // The layout starts at the first digit shown, not at the first place: the 7 alone sits at 0,
    // but with 120 the units move to 42 and the hundreds take the 0.
    EXPECT_EQ(n->GetDigits()[0]->GetLocalPositionX(), 0);
    n->SetValue(120);
    EXPECT_EQ(Shown(n), "120");
    EXPECT_EQ(n->GetDigits()[2]->GetLocalPositionX(), 0);
    EXPECT_EQ(n->GetDigits()[1]->GetLocalPositionX(), 21);  // half of both widths plus 1
    EXPECT_EQ(n->GetDigits()[0]->GetLocalPositionX(), 42);
    // The last digit is centred on 42 and is 20 wide, so its right edge is at 52.
    EXPECT_EQ(n->GetRightEndX(), 52);
    // Every place is a child of the parent. Deleting the number must remove them all, or the
    // parent would be left with pointers to freed digits.
    EXPECT_EQ(m_parent->GetChildLength(), 3);
    delete n;
    EXPECT_EQ(m_parent->GetChildLength(), 0);

    CCNumberManger* z = CCNumberManger::create("Digits", "d", "z", m_layer, m_parent, 3, kAlignLeftEnd, true);
    z->SetValue(7);
    EXPECT_EQ(Shown(z), "007");
    delete z;
    CCNumberManger* two =
        CCNumberManger::create("Digits", "d", "t", m_layer, m_parent, 2, kAlignLeftEnd, false);
    // A negative value shows neither a sign nor its digits; with two places, -5 comes out as 99,
    // the highest number they can show.
    two->SetValue(-5);
    EXPECT_EQ(Shown(two), "99");
    delete two;
    EXPECT_EQ(CCNumberManger::create("Digits", "d", "x", m_layer, m_parent, 0, kAlignLeftEnd, false),
              nullptr);
    // Twelve places can hold more than a 32-bit int can express, so the limit for the places must
    // not overflow. The largest int has ten digits, and the two places left over stay hidden.
    CCNumberManger* wide =
        CCNumberManger::create("Digits", "d", "w", m_layer, m_parent, 12, kAlignLeftEnd, false);
    wide->SetValue(2147483647);
    EXPECT_EQ(Shown(wide), "2147483647");
    delete wide;
}

// The first roll goes from 50 to 10 and must arrive in a single step, without passing through the
// values between. The second has no distance to cover and must still end, because a caller waiting
// for IsDone would otherwise wait forever.
TEST_F(DigitsTest, RollDownLandsAtOnceAndRollToTheSameValueEnds) {
    CCNumberManger* n =
        CCNumberManger::create("Digits", "d", "n", m_layer, m_parent, 3, kAlignLeftEnd, false);
    n->SetValue(50);
    n->SetTargetValue(10);
    g_ms += 100;
    n->FixedUpdate(30);
    EXPECT_EQ(n->GetValue(), 10);
    EXPECT_TRUE(n->IsDone());
    n->SetTargetValue(10);
    g_ms += 100;
    n->FixedUpdate(30);
    EXPECT_TRUE(n->IsDone());
    delete n;
}

// 125 seconds are 2 times 60 plus 5. The minutes drop their leading zero and the seconds keep
// theirs, giving 2 and 05. After one second on the fake clock 124 are left, shown as 04.
TEST_F(DigitsTest, CountdownShowsMinutesAndSecondsAndStopsAtZero) {
    CCMenuAnime* mark = CCMenuAnime::create("Digits", "colon.png", m_layer, false);
    CCTimeNumberMode* t = CCTimeNumberMode::create("Digits", "d", "t", m_layer, m_parent, mark);
    t->SetSecond(125);
    EXPECT_EQ(Shown(t->GetLeft()), "2");
    EXPECT_EQ(Shown(t->GetRight()), "05");
    t->Begin();
    g_ms += 1000;
    t->FixedUpdate();
    EXPECT_EQ(Shown(t->GetRight()), "04");
    // 124 seconds remain, so 200 passes are more than enough. The bound turns a countdown that
    // never stops into a failed check instead of a hang.
    for (int i = 0; i < 200 && t->IsCounting(); ++i) {
        g_ms += 1000;
        t->FixedUpdate();
    }
    EXPECT_EQ(Shown(t->GetLeft()), "0");
    EXPECT_EQ(Shown(t->GetRight()), "00");
    delete t;
    EXPECT_EQ(m_parent->GetChildLength(), 0);
}

TEST_F(DigitsTest, PairCentredOnItsMarkOrLaidOutFromTheLeft) {
    // The key keeps the child names of the two pairs apart, since both use the same parent.
    auto make = [&](int alignment, const char* key) {
        CCNumberManger* l = CCNumberManger::create("Digits", "d", std::string(key) + "L", m_layer, m_parent,
                                                   2, kAlignLeftEnd, false);
        CCNumberManger* r = CCNumberManger::create("Digits", "d", std::string(key) + "R", m_layer, m_parent,
                                                   2, kAlignLeftEnd, false);
        CCMenuAnime* mark = CCMenuAnime::create("Digits", "colon.png", m_layer, false);
        // The mark is added by hand because the pair's create is given no parent.
        m_parent->AddChildTransform(std::string(key) + "M", mark);
        return CCNumberDoubleMode::create(l, r, mark, alignment);
    };
    CCNumberDoubleMode* centred = make(kAlignCentre, "c");
    centred->SetPosition(engine::Point(50, 0));
    centred->SetValue(3, 4);
    EXPECT_EQ(centred->GetMark()->GetLocalPositionX(), 50);
    // The mark is 10 wide and centred on 50, so the left number is placed at its left edge, 45,
    // and the right one at 55.
    EXPECT_EQ(centred->GetLeft()->GetPosition().x, 45);
    EXPECT_EQ(centred->GetRight()->GetPosition().x, 55);
    // Only the pair is deleted, and the parent must be empty at the end of the test, so the pair
    // has to take both numbers and the mark with it.
    delete centred;
    CCNumberDoubleMode* left = make(kAlignLeftEnd, "l");
    left->SetPosition(engine::Point(0, 0));
    left->SetValue(3, 4);
    EXPECT_EQ(left->GetMark()->GetLocalPositionX(), 16);  // right end 10, half the mark 5, gap 1
    EXPECT_EQ(left->GetRight()->GetPosition().x, 26);     // mark, half the mark 5, gap 5
    delete left;
    EXPECT_EQ(m_parent->GetChildLength(), 0);
}

TEST_F(EffectsTest, EditBoxTakesTheBackgroundSizeStartsHiddenAndReadsItsPlaceholder) {
    AddAtlas("Input", {{"field.png", 300, 50}});
    EXPECT_EQ(CCInputEditBox::create("Input", "absent.png", engine::Size(), m_layer), nullptr);
    // A size of 0, 0 asks for the size of the background picture, here 300x50.
    CCInputEditBox* in = CCInputEditBox::create("Input", "field.png", engine::Size(0, 0), m_layer);
    ASSERT_NE(in, nullptr);
    CCEditBoxEx* box = in->GetEditBox();
    EXPECT_EQ(box->getContentSize(), engine::Size(300, 50));
    EXPECT_FALSE(box->isVisible());
    box->setPlaceHolder("name");
    // While nothing has been entered, GetText returns the placeholder, so a caller cannot tell an
    // untouched field from one where the same word was typed.
    EXPECT_EQ(in->GetText(), "name");
    in->SetText("abc");
    in->OnShow();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(in->GetText(), "abc");
    // "abc" leaves room for two more bytes: "de" fits and brings the text to the limit.
    in->SetMaxByteLength(5);
    box->insertText("de");
    box->insertText("f");  // beyond the maximum length
    EXPECT_EQ(in->GetText(), "abcde");
    in->SetPosition(100, 200);
    EXPECT_EQ(box->getPosition(), engine::Point(100, 200));
    delete in;
}

// Typed text comes in through the native entry points without naming a box, so it goes to the one
// that took the last tap. The boxes are 50 high and 300 apart, so a tap can hit only one of them.
TEST_F(EffectsTest, TappedBoxTakesTheTypedTextUntilHidden) {
    AddAtlas("Input", {{"field.png", 300, 50}});
    CCInputEditBox* name = CCInputEditBox::create("Input", "field.png", engine::Size(), m_layer);
    CCInputEditBox* other = CCInputEditBox::create("Input", "field.png", engine::Size(), m_layer);
    name->SetPosition(320, 600);
    other->SetPosition(320, 300);
    JNIEnv env;
    Touch(0, 320, 600);  // hidden: no focus
    Touch(2, 320, 600);
    // No box has the focus yet, so the text is dropped and not kept for the box tapped next.
    Java_com_marrowdune_engine_GameRenderer_nativeInsertText(&env, nullptr, env.NewStringUTF("x"));
    EXPECT_EQ(name->GetText(), "");
    name->OnShow();
    other->OnShow();
    Touch(0, 320, 600);
    Touch(2, 320, 600);
    Java_com_marrowdune_engine_GameRenderer_nativeInsertText(&env, nullptr, env.NewStringUTF("Bo"));
    Java_com_marrowdune_engine_GameRenderer_nativeInsertText(&env, nullptr, env.NewStringUTF("b"));
    // Removes the last character only: "Bo" and "b" make "Bob", and this leaves "Bo".
    Java_com_marrowdune_engine_GameRenderer_nativeDeleteBackward(&env, nullptr);
    EXPECT_EQ(name->GetText(), "Bo");
    Touch(0, 320, 300);  // the other box takes the input method
    Touch(2, 320, 300);
    Java_com_marrowdune_engine_GameRenderer_nativeInsertText(&env, nullptr, env.NewStringUTF("z"));
    EXPECT_EQ(name->GetText(), "Bo");
    EXPECT_EQ(other->GetText(), "z");
    other->OnHide();
    // Hiding has to give up the focus as well, or the text would still go into a box the player
    // cannot see.
    Java_com_marrowdune_engine_GameRenderer_nativeInsertText(&env, nullptr, env.NewStringUTF("q"));
    EXPECT_EQ(other->GetText(), "z");
    delete name;
    delete other;
}

// Three cells of 200x50 exactly fill the 200x150 table used below, so all of them can be touched
// without scrolling. Each activation records the index of its cell.
struct Rows : engine::TableViewDataSource {
    engine::Size cellSizeForTable(engine::TableView*) override { return engine::Size(200, 50); }
    engine::TableViewCell* tableCellAtIndex(engine::TableView*, unsigned idx) override {
        CCTableViewCellEx* cell = CCTableViewCellEx::create();
        auto* normal = engine::Node::create();
        normal->setContentSize(engine::Size(100, 40));
        // The callback keeps this, so the data source must stay alive for as long as a cell can be
        // tapped.
        auto* item = engine::MenuItemSprite::create(
            normal, nullptr, nullptr, [this, idx](engine::Object*) { activated.push_back(int(idx)); });
        // With its anchor at the lower left corner the item covers x 0 to 100 of the cell, which
        // leaves the right half free for a touch that misses it.
        item->setAnchorPoint(engine::Point(0, 0));
        cell->addChild(item);
        return cell;
    }
    unsigned numberOfCellsInTableView(engine::TableView*) override { return 3; }
    std::vector<int> activated;
};

TEST_F(EffectsTest, TableViewActivatesTheItemReleasedInItsCell) {
    Rows rows;
    CCTableViewEx* table = CCTableViewEx::create(&rows, engine::Size(200, 150));
    m_scene->addChild(table);
    ASSERT_EQ(table->getCellCount(), 3u);
    // Cell 0 is at the top, from y 100 to 150. The release 2 units to the side is still on the
    // item and activates it.
    Touch(0, 10, 140);  // the top cell's item
    EXPECT_NE(table->GetTouchedCellEx(), nullptr);
    Touch(2, 12, 140);
    Touch(0, 150, 20);  // beside the item of the bottom cell
    Touch(2, 150, 20);
    EXPECT_EQ(rows.activated, std::vector<int>{0});
    Touch(0, 10, 20);
    Touch(3, 10, 20);  // a cancelled touch activates nothing
    // The cancelled touch was on the item of the bottom cell, so a wrong activation would have
    // added a 2 to the list.
    EXPECT_EQ(rows.activated, std::vector<int>{0});
}

}  // namespace
