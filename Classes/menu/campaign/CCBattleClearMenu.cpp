/*
 * Shows what a cleared battle earned and books it in the player record. The result comes either
 * from the answer to the request sent on moving in, or from a record kept in the model and applied
 * without a request. Both paths go through GetBattleClearInfo, which adds the gains, and then
 * OnShow, which fades the panel in. From there FixedUpdate drives a chain of timed states: gold,
 * experience, double marks, level-up, first clear, and last the reward cards, turned one after
 * another. The continue button then leads to a sale offer if the result holds one, and back to the
 * battle map.
 */
#include "menu/campaign/CCBattleClearMenu.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMapLevelTable.h"
#include "foundation/tables/CUpgradeLevelTable.h"
#include "menu/buttons/CCEmptyChangeMenuButton.h"
#include "menu/cards/CCFlipHeadTransfrom.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/effects/MenuFrames.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/campaign/CCBattleSmallMenu.h"
#include "menu/campaign/CCHeroBattleBigMenu.h"
#include "menu/campaign/SaleAnswers.h"
#include "menu/campaign/SSmallMapLevInfo.h"
#include "menu/popups/CCGameSalePopUp.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/SBattleClearCheckInfo.h"
#include "model/SBaseBufInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "MainClear";
const char kParty[] = "PARTY";
const char kJade[] = "JADE";
const char kHeroMap[] = "BATTLE_HERO_BIG";
const engine::Color3B kNameColour(202, 156, 102);
// One pop takes 0.03 + 0.23 + 0.08 = 0.34 s, so the 400 ms of kPopMs lets it finish before the
// next step starts. Change these values together.
constexpr float kPopScale = 1.3f, kPopGrowSeconds = 0.03f, kPopHoldSeconds = 0.23f, kPopBackSeconds = 0.08f;
constexpr int64_t kPopMs = 400, kSecondPopDelayMs = 300;
constexpr int64_t kExpAtOnceMs = 600, kLevelUpMs = 1100;
// With rank S the first-clear mark spins away: 0.5 s after its pop it fades out in 0.5 s while it turns
// 1080 degrees and rises 350 in 0.7 s.
constexpr float kSpinDelay = 0.5f, kSpinFadeSeconds = 0.5f, kSpinSeconds = 0.7f;
constexpr float kSpinDegrees = 1080, kSpinRise = 350;
constexpr int64_t kSpinMs = 600;
const char kRankSMap[] = "BATTLE_BIG";
// The same grade that lights all three stars in WordIn.
constexpr int kRankSGrade = 4;

// The panels, marks and titles stand at the window's horizontal centre; the slides end there.
float CentreX() {
    return 0.5f * engine::Director::getInstance().getWinSize().width;
}

int64_t Now() {
    return static_cast<int64_t>(QvoTimeUtil::GetTickCount());
}

// The digit picture is cut into cells of 28 by 30 starting at '0'. The result may be null, so Init
// tests it before placing the number.
CCLabelAtlasNumber* RollNumber(CCGameLayer* layer) {
    SLabelAtlasInfo info;
    info.strMapFile = "MainClearNum";
    info.itemWidth = 28;
    info.itemHeight = 30;
    info.startChar = '0';
    return CCLabelAtlasNumber::create(info, layer, 6, false);
}

// The row holds a language key rather than the text itself. An id without a row is logged and
// gives an empty title, so the result still shows.
std::string RowName(const std::string& id) {
    const auto* row = dynamic_cast<const CMapLevelTable*>(CGameTable::s_gameTable.m_MenuMapLevel.Find(id));
    if (!row) {
        engine::log("---CCBattleClearMenu: no map row \"%s\" for the result titles", id.c_str());
        return std::string();
    }
    return CGameTable::s_gameTable.FindLanguage(row->m_strSurname);
}
}  // namespace

using popup_parts::Show;

// OnEnded tells the open warning apart by its title key, so these titles must stay different from
// each other and from the error warning's. This one leads to the party menu once confirmed.
const SStatusWarning CCBattleClearMenu::kAccount = {0, "MainPanelTitleManyAccount",
                                                    "SpecializationWarning_0021"};
// Shown when a sale is refused for lack of premium currency. OK leads to the JADE menu, cancel to
// the PARTY menu.
const SStatusWarning CCBattleClearMenu::kPremium = {kStatusNoPremium, "MainPanelTitleRMB",
                                                    "SpecializationWarning_0007"};

CCBattleClearMenu* CCBattleClearMenu::create(MenuManger* manager) {
    auto* menu = new CCBattleClearMenu();
    menu->Init(manager);
    return menu;
}

CCBattleClearMenu::CCBattleClearMenu() {
    m_strMenuId = kMenuId;
}

// Parts that were also registered with AddChild are deleted here by hand, so a new part needs an
// entry here as well as in HideAll.
CCBattleClearMenu::~CCBattleClearMenu() {
    for (CCMenuAnime* part : {m_pPanel, m_pCardPanel, m_pGoldPanel, m_pExpPanel, m_pNextLvPanel,
                              m_pMoneyDouble, m_pExpDouble, m_pFirstBlood, m_pRankS, m_pLevelUpNode})
        delete part;
    for (CCMenuAnime* star : m_pStar) delete star;
    delete m_pGetMoney;
    delete m_pGetExp;
    delete m_pNextLvUp;
    delete m_pBigTitle;
    delete m_pSmallTitle;
    delete m_pContinue;
    delete m_pSkip;
    delete m_pSale;
}

void CCBattleClearMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    CCGameLayer* shell = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCGameLayer* top = manager ? manager->GetLayer(EPRIORITY_UI_10) : nullptr;
    // Built before the layer check, so the sale window can exist while the other parts do not. If
    // a layer is missing they stay null, which is why the later methods test each pointer.
    m_pSale = CCGameSalePopUp::Create(this);
    if (!shell || !top) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float cx = 0.5f * win.width, cy = 0.5f * win.height;
    if (CCMenuTopTitle* title = CCMenuTopTitle::create(kSheet, "TitleClearingBattle.png", shell)) {
        const CCMenuAnime* bar = manager->GetTitlePanel();
        title->OnInit(bar ? bar->GetPositionY() : 0.9f * win.height);
        m_pTitle = title;
        AddChild("BattleClearMenu_Title", title);
    }
    m_pPanel = CCMenuAnime::create(kSheet, "ClearingBattlePanel.png", shell, false);
    if (m_pPanel) {
        m_pPanel->SetPosition(cx, 0.62f * win.height);
        AddChild("BattleClear_ClearBack", m_pPanel);
    }
    // The panel's width sets the spacing of the stars, numbers and double marks. Without the
    // panel, 80% of the window width stands in for it.
    const float pw = m_pPanel ? m_pPanel->GetWidth() : 0.8f * win.width;
    for (int i = 0; i < 3; ++i) {
        m_pStar[i] = CCMenuAnime::create("ClearTip", "FlashStageStar.png", shell, false);
        // The factors -1, 0 and 1 spread the stars around the centre: on a panel 600 wide they
        // stand 105 to the left, in the middle and 105 to the right.
        if (m_pStar[i]) m_pStar[i]->SetPosition(cx + (i - 1) * 0.175f * pw, 0.7f * win.height);
    }
    // Creates a part, places it and registers it under its key. A part that cannot be built is
    // returned as null and is not registered.
    auto make = [&](const char* sheet, const char* frame, CCGameLayer* layer, float x, float y,
                    const char* key) {
        CCMenuAnime* part = CCMenuAnime::create(sheet, frame, layer, false);
        if (part) {
            part->SetPosition(x, y);
            AddChild(key, part);
        }
        return part;
    };
    m_pGoldPanel = make(kSheet, "ClearingBattlePanelGold.png", shell, cx, 0.56f * win.height, "GetMoneyWord");
    m_pExpPanel = make(kSheet, "ClearingBattlePanelGetExp.png", shell, cx, 0.5f * win.height, "GetExpWord");
    m_pNextLvPanel =
        make(kSheet, "ClearingBattlePanelNeedExp.png", shell, cx, 0.44f * win.height, "NextLvWord");
    m_pCardPanel =
        make(kSheet, "ClearWordGetGenerals.png", shell, cx, 0.3f * win.height, "BattleClear_Cards");
    m_pMoneyDouble = make(kSheet, "ClearingBattlePanelDouble.png", shell, cx + 0.3f * pw, 0.56f * win.height,
                          "MoneyDouble");
    m_pExpDouble =
        make(kSheet, "ClearingBattlePanelDouble.png", shell, cx + 0.3f * pw, 0.5f * win.height, "ExpDouble");
    m_pFirstBlood = make("ClearTip", "ClearingFirstBlood.png", shell, cx, 0.78f * win.height, "FirstBlood");
    m_pRankS = make("ClearTip", "ClearingRankS.png", shell, cx, 0.78f * win.height, "RankS");
    // The level-up picture goes on the other layer, the one fetched as EPRIORITY_UI_10, while the
    // rest of the result uses the shell layer.
    m_pLevelUpNode = make("MainPanel", "ClearLevelUp1.png", top, cx, cy, "BattleClear_LevelUp");
    m_pGetMoney = RollNumber(shell);
    if (m_pGetMoney) {
        m_pGetMoney->SetPosition(cx + 0.1f * pw, 0.56f * win.height);
        AddChild("GetMoney", m_pGetMoney);
    }
    m_pGetExp = RollNumber(shell);
    if (m_pGetExp) {
        m_pGetExp->SetPosition(cx + 0.1f * pw, 0.5f * win.height);
        AddChild("GetExp", m_pGetExp);
    }
    m_pNextLvUp = RollNumber(shell);
    if (m_pNextLvUp) {
        m_pNextLvUp->SetPosition(cx + 0.1f * pw, 0.44f * win.height);
        AddChild("NextLvUp", m_pNextLvUp);
    }
    // The two title labels and the stars are not registered with AddChild; only the member
    // pointers reach them.
    m_pBigTitle = popup_parts::MakeLabel("", 32, engine::Size(320, 32), kNameColour, shell);
    if (m_pBigTitle) m_pBigTitle->SetPosition(cx, 0.82f * win.height);
    m_pSmallTitle = popup_parts::MakeLabel("", 32, engine::Size(320, 32), kNameColour, shell);
    if (m_pSmallTitle) m_pSmallTitle->SetPosition(cx, 0.77f * win.height);
    const engine::Size area(0.98f * win.width, 0.98f * win.height);
    m_pContinue = CCEmptyChangeMenuButton::create(shell, area);
    if (m_pContinue) {
        m_pContinue->OnInit(this, CCBattleBigMenu::kMenuId);
        m_pContinue->SetPosition(cx, cy);
        // Continue and skip cover the same 98% of the window. Skip stays shown until HideAll, so
        // continue needs the higher order to lie above it once it appears.
        m_pContinue->SetZOrder(100);
    }
    m_pSkip = CCEmptyChangeMenuButton::create(shell, area);
    if (m_pSkip) {
        m_pSkip->OnInit(this, "");
        m_pSkip->SetPosition(cx, cy);
        m_pSkip->SetZOrder(99);
    }
    // Everything starts hidden; OnShow and the later steps bring the parts in one at a time.
    HideAll();
}

// Returns the screen to a blank state at start-up, on leaving, before a new result and when the
// player continues. It leaves m_nState and the clocks alone; those are set by the methods that
// start a presentation.
void CCBattleClearMenu::HideAll() {
    if (auto* title = dynamic_cast<CCMenuAnime*>(m_pTitle)) Show(title, false);
    if (m_pPanel && m_pPanel->GetSprite()) {
        m_pPanel->GetSprite()->stopAllActions();  // a fade still running would start the numbers again
        // OnShow sets the opacity to 0 before its fade, so a fade cut short would otherwise leave
        // the panel partly transparent.
        m_pPanel->GetSprite()->setOpacity(255);
    }
    for (CCFlipHeadTransfrom* card : m_pGeneral)
        if (card) card->OnHide();
    for (CCMenuAnime* part : {m_pPanel, m_pCardPanel, m_pGoldPanel, m_pExpPanel, m_pNextLvPanel,
                              m_pMoneyDouble, m_pExpDouble, m_pFirstBlood, m_pRankS, m_pLevelUpNode})
        Show(part, false);
    for (CCMenuAnime* star : m_pStar) Show(star, false);
    Show(m_pGetMoney, false);
    Show(m_pGetExp, false);
    Show(m_pNextLvUp, false);
    Show(m_pBigTitle, false);
    Show(m_pSmallTitle, false);
    if (m_pContinue) m_pContinue->OnHide();
    if (m_pSkip) m_pSkip->OnHide();
}

void CCBattleClearMenu::OnHide() {
    HideAll();
}

// Turns experience into levels, as many as it pays for. With needs of 100 and then 120, an
// experience of 250 rises two levels and leaves 30. Returns whether at least one level was gained,
// which later decides on the level-up picture.
bool CCBattleClearMenu::CheckUserLevUp() {
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    bool rose = false;
    while (user.m_dLevel < kMaxLevel) {
        const auto* row = FindRow<CUpgradeLevelTable>(CGameTable::s_gameTable.m_UpgradeLevel,
                                                      Itos(static_cast<int>(user.m_dLevel)));
        // A need of zero or less would let the loop climb level after level without using up
        // experience, so such a row ends it like a missing one.
        if (!row || row->m_nUserUpExp <= 0) {
            engine::log("---CCBattleClearMenu::CheckUserLevUp: no usable UpgradeLevel row for level %d",
                        static_cast<int>(user.m_dLevel));
            return rose;
        }
        if (user.m_nExp < row->m_nUserUpExp) return rose;
        // The next row is fetched before anything is changed, so a gap in the table cannot leave
        // the record with a new level and the old level's values.
        const auto* next = FindRow<CUpgradeLevelTable>(CGameTable::s_gameTable.m_UpgradeLevel,
                                                       Itos(static_cast<int>(user.m_dLevel) + 1));
        if (!next) {
            // Without the next level's values the level stays; the experience waits for a table that has it.
            engine::log("---CCBattleClearMenu::CheckUserLevUp: no UpgradeLevel row for level %d",
                        static_cast<int>(user.m_dLevel) + 1);
            return rose;
        }
        user.m_dLevel += 1;
        // Subtracts the need of the level being left, while the lines below take their values from
        // the level being entered. The remainder is tested against the new need on the next pass.
        user.m_nExp -= row->m_nUserUpExp;
        user.m_nNextExp = next->m_nUserUpExp;
        user.m_nHp = next->m_nUserHp;
        user.m_nLevelRow = next->m_nLevel;
        user.m_nPowerMax = next->m_nUserPower;
        user.m_nLeaderPower = next->m_nLeaderPower;
        user.m_dRebirthMoney = next->m_nUserRebirthMoney;
        rose = true;
    }
    // At the top level the experience stays full; the level-ups applied on the way still count.
    user.m_nExp = user.m_nNextExp;
    return rose;
}

// A number that could not be built counts as finished, so it cannot hold up the states that wait
// for it.
bool CCBattleClearMenu::NextLvRolling() const {
    return m_pNextLvUp && !m_pNextLvUp->IsDone();
}

CCBattleBigMenu* CCBattleClearMenu::BigMenu() const {
    return m_pMenuManger
               ? dynamic_cast<CCBattleBigMenu*>(m_pMenuManger->GetGameMenu(CCBattleBigMenu::kMenuId))
               : nullptr;
}

// Applies to the normal chapter map alone. CheckBigEvaluate gives the lowest grade in the chapter,
// so a single stage below grade 4, or one without a record, makes this false.
bool CCBattleClearMenu::CheckRankS() const {
    if (GameInfo::s_gameInfo.m_strCurMapMenu != kRankSMap) return false;
    CCBattleBigMenu* map = BigMenu();
    const SBigMapLevInfo* chapter = map ? map->FindMapInfo(GameInfo::s_gameInfo.m_strSelChapter) : nullptr;
    return chapter && CCBattleBigMenu::CheckBigEvaluate(*chapter) == kRankSGrade;
}

// True when the chapter of the last stage in the player's record has a card that is not in the
// map's list yet, although the stage progress has reached its unlock stage. A missing map, row,
// chapter or card gives false.
bool CCBattleClearMenu::GetNewBattleBig() const {
    const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    CCBattleBigMenu* map = BigMenu();
    if (!map || user.m_mapInfo.m_vecSmall.empty()) return false;
    const CMapLevelTable* row =
        CCBattleBigMenu::FindMapInfoToSmallId(user.m_mapInfo.m_vecSmall.back().m_strId);
    SBigMapLevInfo* chapter = row ? map->FindMapInfo(row->m_strID) : nullptr;
    const CCPaperStageButton* card = chapter ? map->FindStageButton(chapter) : nullptr;
    if (!card || map->IsListed(card)) return false;
    return static_cast<int>(user.m_dStageProgress) >= SSmallMapLevInfo::StageNumber(chapter->m_strUnlockId);
}

// Applies a result already held in the model, with no request to the server. It fills the same
// m_result that RecvBattleClear fills, so everything from GetBattleClearInfo on is shared by both
// paths.
void CCBattleClearMenu::OnBattleClear() {
    GameInfo& model = GameInfo::s_gameInfo;
    SBattleClearInfo& kept = model.m_battleClearInfo;
    if (!kept.m_bKept) {
        m_warnings.Show(kAccount);
        return;
    }
    kept.m_bKept = false;  // applied once
    SGameUserInfo& user = model.m_userInfo;
    SBattleClearResult result;
    result.status = kept.m_byResult;
    result.progressFlag = kept.m_byProgressFlag;
    result.baseGold = kept.m_unBaseGold;
    result.baseExp = kept.m_unBaseExp;
    result.goldMultiplier = static_cast<uint8_t>(kept.m_fGoldMultiplier);
    result.expMultiplier = static_cast<uint8_t>(kept.m_fExpMultiplier);
    result.stage = kept.m_usStage;
    result.power = static_cast<uint16_t>(kept.m_unPowerAfter);
    result.firstClear = kept.m_bFirstClear;
    result.firstClearValue = static_cast<uint16_t>(kept.m_unFirstClear);
    result.drops = kept.m_vecDrop;
    result.sale = kept.m_bSale;
    result.saleId = kept.m_strSaleId;
    result.salePrice = kept.m_usSalePrice;
    result.saleGeneral = kept.m_unSaleGeneral;
    // A drop of type 0 is not booked. It stays in the list, though, and so still counts towards
    // the cards laid out later.
    for (const SDropRewardItem& drop : result.drops)
        if (drop.m_byType != 0)
            GameInfo::GetRewardBase(&user, drop.m_byType, static_cast<int>(drop.m_unId),
                                    static_cast<int>(drop.m_unCount));
    user.SetPowerCD(static_cast<int>(kept.m_unPowerCD));
    // Progress only moves forward: replaying stage 9 with progress 12 leaves 12, while clearing
    // stage 13 raises it to 13. A progress flag other than 0 leaves it untouched.
    if (result.progressFlag == 0 && user.m_dStageProgress < result.stage)
        user.m_dStageProgress = result.stage;
    m_result = result;
    m_bAnswered = true;
    m_bFirstClear = result.firstClear;
    m_bRankS = false;
    m_byGrade = kept.m_byGrade;
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
    // Must follow the assignments above, since it reads m_result and m_byGrade, and must come
    // before OnShow, because it hides everything first.
    GetBattleClearInfo();
    OnShow();
}

// Moving in is what asks for the result; nothing is shown until the answer has been read.
void CCBattleClearMenu::OnMoveIn() {
    m_bShown = true;
    if (m_pMenuManger) m_pMenuManger->ShowAddButton(false);
    SendBattleClear();
}

void CCBattleClearMenu::OnMoveOut() {
    m_bShown = false;
    if (m_pMenuManger) m_pMenuManger->ShowAddButton(true);
    OnHide();
    // The level-up picture is released on leaving, when OnHide has already hidden the part that
    // uses it.
    popup_parts::ReleasePicture("ClearLevelUp1");
}

// Sends the stage number as 16 bits, the grade as one byte and then the battle check data. The
// server reads them in this order, so the order is part of the protocol. The method passes itself
// on as the way to repeat the request.
void CCBattleClearMenu::SendBattleClear() {
    GameInfo& model = GameInfo::s_gameInfo;
    // The grade is kept in the member too, because the stars and the stored stage grade are taken
    // from it once the answer arrives.
    m_byGrade = model.m_battleClearInfo.m_byGrade;
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdBattleClear);
    *packet << static_cast<uint16_t>(SSmallMapLevInfo::StageNumber(model.m_strSelStage));
    PutByte(*packet, m_byGrade);
    SBattleClearCheckInfo check(model.m_pBattleCheck);
    check.WriteBuf(*packet);
    SendWithRepeat(packet, &CCBattleClearMenu::SendBattleClear);
}

void CCBattleClearMenu::OnRecvPacket(SocketPacket* packet) {
    if (!packet) return;
    if (packet->GetCommand() == kCmdBattleClear)
        RecvBattleClear(packet);
    else if (packet->GetCommand() == kCmdBuySales)
        RecvBuySales(packet);
}

// Reads into a local result and copies it to m_result only when the whole answer could be read. A
// short answer thus leaves the earlier m_result alone and does not set m_bAnswered.
void CCBattleClearMenu::RecvBattleClear(SocketPacket* packet) {
    AnswerReader in(*packet, "CCBattleClearMenu::RecvBattleClear");
    const uint8_t status = in.Status();
    if (!in) {  // an empty answer is a short one, not a refusal
        m_warnings.ShowError();
        return;
    }
    if (status == kStatusFailed) {
        m_warnings.Show(kAccount);
        return;
    }
    SBattleClearResult result;
    result.status = status;
    if (!stage_answers::ReadBattleClear(in, GameInfo::s_gameInfo, m_pMenuManger, result)) {
        m_warnings.ShowError();
        return;
    }
    m_result = result;
    m_bAnswered = true;
    m_bFirstClear = result.firstClear;
    m_bRankS = false;
    // Copies the answer into the model's battle record as well, so that it holds the server's
    // values.
    SBattleClearInfo& record = GameInfo::s_gameInfo.m_battleClearInfo;
    record.m_byResult = status;
    record.m_unBaseGold = result.baseGold;
    record.m_unBaseExp = result.baseExp;
    record.m_fGoldMultiplier = result.goldMultiplier;
    record.m_fExpMultiplier = result.expMultiplier;
    record.m_unFirstClear = result.firstClearValue;
    record.m_unPowerAfter = result.power;
    record.m_vecDrop = result.drops;
    engine::log("---CCBattleClearMenu::RecvBattleClear");
    engine::log(" server curMapId = %d", static_cast<int>(result.stage));
    engine::log(" vecGenerals size = %ld", static_cast<long>(result.generals));
    GetBattleClearInfo();
    OnShow();
}

// Books the gains and prepares the texts and cards for OnShow. It adds to the player's money and
// experience, so it must run exactly once for each result; a second call would pay the same result
// again.
void CCBattleClearMenu::GetBattleClearInfo() {
    GameInfo& model = GameInfo::s_gameInfo;
    SGameUserInfo& user = model.m_userInfo;
    HideAll();  // nothing of an earlier result stays
    if (model.m_strCurMapMenu != kHeroMap) {
        m_strChapterName = RowName(model.m_strSelChapter);
        m_strStageName = RowName(model.m_strSelStage);
    } else {
        // The hero map shows no chapter title. Its stage name comes from the hero menu's own stage
        // record, and from the map table when that record is not found.
        m_strChapterName.clear();
        auto* hero = m_pMenuManger ? dynamic_cast<CCHeroBattleBigMenu*>(m_pMenuManger->GetGameMenu(kHeroMap))
                                   : nullptr;
        const SSmallMapLevInfo* stage = hero ? hero->FindStageInfo(model.m_strSelStage) : nullptr;
        m_strStageName = stage ? stage->m_strName : RowName(model.m_strSelStage);
    }
    if (m_pBigTitle) m_pBigTitle->SetString(m_strChapterName);
    if (m_pSmallTitle) m_pSmallTitle->SetString(m_strStageName);
    m_nState = kIdle;
    // The product is formed in double, so a large base amount cannot wrap around in integer
    // arithmetic.
    user.m_dMoney += static_cast<double>(m_result.baseGold) * m_result.goldMultiplier;
    // a lying answer's gain is held at the largest experience the record keeps instead of wrapping
    const int64_t exp =
        static_cast<int64_t>(user.m_nExp) + static_cast<int64_t>(m_result.baseExp) * m_result.expMultiplier;
    user.m_nExp = exp > INT32_MAX ? INT32_MAX : static_cast<int>(exp);
    if (m_bRankS) user.m_dPremium += model.m_battleClearInfo.m_unPremiumBonus;
    // Has to follow the experience gain above, and comes before UpdateNumberInfo so the displayed
    // values already include new levels.
    m_bLevelUp = CheckUserLevUp();
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
    model.SetEvaluate(model.m_strSelStage, m_byGrade);
    // Drops beyond kCards get no card. This limits the display only, not what was booked.
    const size_t n = std::min<size_t>(m_result.drops.size(), kCards);
    m_vecCard.assign(m_result.drops.begin(), m_result.drops.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t i = 0; i < n; ++i) {
        CCFlipHeadTransfrom* card = CardAt(static_cast<int>(i));
        if (!card) continue;
        const SDropRewardItem& drop = m_vecCard[i];
        card->setShowType(drop.m_byType, std::to_string(drop.m_unId), static_cast<int>(drop.m_unCount), 0);
        const float step = card->getContentSize().width + kCardGap;
        // Centres the row on the panel whatever the number of cards: two cards stand at -0.5 and
        // +0.5 steps, three at -1, 0 and +1. One step is the card's width plus the gap.
        card->SetLocalPos((static_cast<float>(i) - (static_cast<float>(n) - 1) / 2) * step, -kCardDrop);
    }
    m_nCardIndex = 0;
    m_bCardPanelIn = false;
}

// Builds a card the first time its slot is needed and reuses it for later results. Gives null for
// an index out of range, without the card panel, or when the card cannot be built.
CCFlipHeadTransfrom* CCBattleClearMenu::CardAt(int i) {
    if (i < 0 || i >= kCards || !m_pCardPanel) return nullptr;
    if (!m_pGeneral[i]) {
        CCFlipHeadTransfrom* card = CCFlipHeadTransfrom::Create(m_pCardPanel->GetLayer(), true);
        if (!card) {
            engine::log("---CCBattleClearMenu: reward card %d cannot be built", i);
            return nullptr;
        }
        // A card the panel does not accept is deleted at once and its slot stays null, so the next
        // result tries again.
        if (!m_pCardPanel->AddChildTransform("General" + std::to_string(i), card)) {
            delete card;
            return nullptr;
        }
        card->SetLocalZOrder(1);
        card->ShowName(true);
        m_pGeneral[i] = card;
    }
    // A new result turns its cards again.
    CCFlipHeadTransfrom* card = m_pGeneral[i];
    card->OnHide();
    return card;
}

// Matches the stars lit in WordIn: grade 4 gives three, grade 2 gives one, and grades 0 and 1 give
// none.
int CCBattleClearMenu::GetStarsShown() const {
    return m_byGrade > 1 ? m_byGrade - 1 : 0;
}

bool CCBattleClearMenu::IsMoneyDoubleShown() const {
    return m_pMoneyDouble && m_pMoneyDouble->IsShown();
}
bool CCBattleClearMenu::IsExpDoubleShown() const {
    return m_pExpDouble && m_pExpDouble->IsShown();
}
bool CCBattleClearMenu::IsFirstBloodShown() const {
    return m_pFirstBlood && m_pFirstBlood->IsShown();
}
bool CCBattleClearMenu::IsRankSShown() const {
    return m_pRankS && m_pRankS->IsShown();
}
bool CCBattleClearMenu::IsContinueShown() const {
    return m_pContinue && m_pContinue->IsShown();
}

// Starts the presentation of a prepared result. The titles slide in while the panel fades, and the
// number steps wait for the end of the fade, because only WordIn switches m_bPresenting on.
void CCBattleClearMenu::OnShow() {
    const float cx = CentreX();
    if (auto* title = dynamic_cast<CCMenuAnime*>(m_pTitle)) Show(title, true);
    if (m_pSkip) m_pSkip->OnShow();
    Show(m_pBigTitle, true);
    Show(m_pSmallTitle, true);
    if (m_pBigTitle) m_pBigTitle->OnButtonElasticMoveInX(kTitleSlideSeconds, cx, 0);
    if (m_pSmallTitle) m_pSmallTitle->OnButtonElasticMoveInX(kTitleSlideSeconds, cx, 1);
    m_nState = kGold;
    Show(m_pPanel, true);
    engine::Sprite* panel = m_pPanel ? m_pPanel->GetSprite() : nullptr;
    // With no sprite there is no fade whose end could call ClearBackIn, so it is called directly;
    // otherwise the result would never go on.
    if (!panel) {
        ClearBackIn();
        return;
    }
    panel->setOpacity(0);
    panel->runAction(engine::Sequence::createWith(engine::FadeIn::create(kPanelFadeSeconds),
                                                  engine::CallFunc::create([this] { ClearBackIn(); })));
}

void CCBattleClearMenu::ClearBackIn() {
    WordIn();
}

// A missing panel counts as arrived, so the states waiting for its slide do not get stuck.
bool CCBattleClearMenu::Arrived(const CCMenuAnime* panel) {
    return !panel || !panel->IsMoving();
}

void CCBattleClearMenu::WordIn() {
    for (int i = 0; i < 3; ++i) {
        if (!m_pStar[i]) continue;
        if (m_byGrade > 1) {
            // Star i is lit when i is at most grade - 2: grade 3 lights stars 0 and 1 and leaves
            // star 2 empty. For grades 0 and 1 the stars are not shown at all, not even as empty
            // ones.
            m_pStar[i]->ChangeSpriteFrame(
                kSheet, i <= m_byGrade - 2 ? "FlashStageStar.png" : "FlashStageStarEmpty.png");
            Show(m_pStar[i], true);
        }
    }
    Show(m_pGoldPanel, true);
    if (m_pGoldPanel) m_pGoldPanel->OnButtonElasticMoveInX(kNumberSlideSeconds, CentreX(), 0);
    // Starting the clock now gives the gold panel at least one step of sliding before NumberIn is
    // first called.
    m_llClock = Now();
    m_bPresenting = true;
    // Cleared here, so a tap made while the panel was still fading does not skip the numbers.
    m_bSkip = false;
}

// Shows a mark and lets it swell once to 1.3 times its size. The mark is visible at normal size
// from the start; the delay only holds back the swelling.
void CCBattleClearMenu::Pop(CCMenuAnime* mark, float delay) {
    if (!mark) return;
    Show(mark, true);
    engine::Sprite* sprite = mark->GetSprite();
    if (!sprite) return;
    // An earlier run may have been cut off halfway, so its actions are stopped and scale, rotation
    // and opacity are reset before the new one starts.
    sprite->stopAllActions();
    sprite->setScale(1);
    sprite->setRotation(0);
    sprite->setOpacity(255);
    sprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::ScaleTo::create(kPopGrowSeconds, kPopScale),
         engine::DelayTime::create(kPopHoldSeconds), engine::ScaleTo::create(kPopBackSeconds, 1)}));
}

// The picture stays up after its frames have played, until GetGeneralsIn hides it.
void CCBattleClearMenu::PlayLevelUp() {
    if (!m_pLevelUpNode) return;
    Show(m_pLevelUpNode, true);
    menu_frames::Play(m_pLevelUpNode, "ClearLevelUp", kLevelUpFrames, kFrameSeconds);
}

// Performs one state per call. A state that leaves m_nState unchanged is waiting and is tried
// again at the next step; one that needs more time for its effect moves m_llClock forward.
void CCBattleClearMenu::NumberIn() {
    const bool goldDone = !m_pGetMoney || m_pGetMoney->IsDone();
    const bool expDone = !m_pGetExp || m_pGetExp->IsDone();
    switch (m_nState) {
        case kGold:
            if (!Arrived(m_pGoldPanel)) break;
            if (m_pGetMoney) {
                m_pGetMoney->SetValue(0);
                // The number rolls to the base amount, without the multiplier. With a base of 300
                // and a multiplier of 2 the screen shows 300 and the double mark, while 600 was
                // added to the player's money.
                m_pGetMoney->SetTargetValue(static_cast<int>(m_result.baseGold));
                Show(m_pGetMoney, true);
            }
            GameInfo::s_gameInfo.m_audio.PlaySound("but004");
            m_nState = kGoldRolling;
            break;
        case kGoldRolling:
            if (m_bSkip && m_pGetMoney) m_pGetMoney->SetValue(static_cast<int>(m_result.baseGold));
            // A skip leaves out the separate slide and roll of the experience and goes to the
            // state that shows both at once.
            if (goldDone || m_bSkip) m_nState = m_bSkip ? kExpAtOnce : kExpPanel;
            break;
        case kExpPanel:
            Show(m_pExpPanel, true);
            if (m_pExpPanel) m_pExpPanel->OnButtonElasticMoveInX(kNumberSlideSeconds, CentreX(), 0);
            // The slide and the roll are separate states, so the number does not appear before its
            // panel has arrived.
            m_nState = kExpRoll;
            break;
        case kExpRoll:
            if (!Arrived(m_pExpPanel)) break;
            if (m_pGetExp) {
                m_pGetExp->SetValue(0);
                m_pGetExp->SetTargetValue(static_cast<int>(m_result.baseExp));
                Show(m_pGetExp, true);
            }
            GameInfo::s_gameInfo.m_audio.PlaySound("but004");
            m_nState = kExpRolling;
            break;
        case kExpRolling:
            // Setting the value directly ends the rolling, so a skipped number stands at its final
            // amount.
            if (m_bSkip && m_pGetExp) m_pGetExp->SetValue(static_cast<int>(m_result.baseExp));
            if (expDone || m_bSkip) m_nState = m_bSkip ? kExpAtOnce : kDoubles;
            break;
        case kNextLvPanel:
            Show(m_pNextLvPanel, true);
            if (m_pNextLvPanel) m_pNextLvPanel->OnButtonElasticMoveInX(kNumberSlideSeconds, CentreX(), 0);
            m_nState = kNextLvRoll;
            break;
        case kNextLvRoll: {
            if (!Arrived(m_pNextLvPanel)) break;
            const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
            if (m_pNextLvUp) {
                m_pNextLvUp->SetValue(0);
                m_pNextLvUp->SetTargetValue(std::max(0, user.m_nNextExp - user.m_nExp));
                Show(m_pNextLvUp, true);
            }
            m_nState = kDoubles;
            break;
        }
        case kExpAtOnce:
            if (m_pGetExp) {
                m_pGetExp->SetValue(static_cast<int>(m_result.baseExp));
                Show(m_pGetExp, true);
            }
            // After a skip during the gold the panel is still hidden and has to slide in. After a
            // skip during the experience it is already there and must not slide again.
            if (m_pExpPanel && !m_pExpPanel->IsShown()) {
                Show(m_pExpPanel, true);
                m_pExpPanel->OnButtonElasticMoveInX(kNumberSlideSeconds, CentreX(), 0);
            }
            // Holds the next step back by 600 ms, giving the panel time to arrive and the player
            // time to read the number.
            m_llClock += kExpAtOnceMs;
            m_nState = kDoubles;
            break;
        case kDoubles: {
            if (NextLvRolling()) break;
            const bool money = m_result.goldMultiplier >= 2, exp = m_result.expMultiplier >= 2;
            if (money) {
                Pop(m_pMoneyDouble, 0);
                m_llClock += kPopMs;
            }
            if (exp) {
                // When both marks appear, the second swells 0.3 s after the first, so they do not
                // pop together.
                Pop(m_pExpDouble, money ? kSecondPopDelayMs / 1000.0f : 0);
                // With both marks the clock moves 400 + 300 + 400 = 1100 ms ahead; with only one
                // it moves 400 ms.
                m_llClock += (money ? kSecondPopDelayMs : 0) + kPopMs;
            }
            m_nState = kDoublesDone;
            break;
        }
        case kDoublesDone:
            m_llClock += kStepMs;
            m_nState = kLevelUp;
            break;
        case kLevelUp:
            if (m_bLevelUp) {
                PlayLevelUp();
                GameInfo::s_gameInfo.m_audio.PlaySound("LevelUp");
                m_llClock += kLevelUpMs;
            }
            m_nState = kFirstClear;
            break;
        case kFirstClear:
            if (m_bFirstClear) {
                Pop(m_pFirstBlood, 0);
                GameInfo::s_gameInfo.m_audio.PlaySound("but016");
                m_llClock += kPopMs;
                if (m_bRankS && m_pFirstBlood && m_pFirstBlood->GetSprite()) {
                    m_pFirstBlood->GetSprite()->runAction(engine::Sequence::createWith(
                        engine::DelayTime::create(kSpinDelay),
                        engine::Spawn::createWith(
                            engine::FadeOut::create(kSpinFadeSeconds),
                            engine::RotateBy::create(kSpinSeconds, kSpinDegrees),
                            engine::MoveBy::create(kSpinSeconds, engine::Point(0, kSpinRise)))));
                    m_llClock += kSpinMs;
                }
            }
            m_nState = kRankS;
            break;
        case kRankS:
            m_llClock += kStepMs;
            if (m_bRankS) {
                Pop(m_pRankS, 0);
                GameInfo::s_gameInfo.m_audio.PlaySound("but016");
                m_llClock += kPopMs;
            }
            m_nState = kNumbersDone;
            break;
        case kNumbersDone:
            if (NextLvRolling()) break;
            // Stops the number steps. From here FixedUpdate handles the cards, which run on a
            // clock of their own.
            m_bPresenting = false;
            m_nState = kCards_;
            GetGeneralsIn();
            break;
        default:
            break;
    }
}

// Ends the number part and brings in the card panel. The power left after the battle is written to
// the player record here, not earlier with the gold and experience.
void CCBattleClearMenu::GetGeneralsIn() {
    GameInfo& model = GameInfo::s_gameInfo;
    Show(m_pLevelUpNode, false);
    model.m_userInfo.m_nPower = m_result.power;
    if (m_pMenuManger) {
        m_pMenuManger->UpdateUserInfo();
        m_pMenuManger->SetPowerCD(model.m_userInfo.m_nPowerCD);
    }
    Show(m_pCardPanel, true);
    // Only the slots filled by this result are shown. Cards left over from a longer earlier result
    // stay hidden, as HideAll left them.
    for (size_t i = 0; i < m_vecCard.size() && i < static_cast<size_t>(kCards); ++i)
        if (m_pGeneral[i]) m_pGeneral[i]->OnShow();
    if (m_pCardPanel) m_pCardPanel->OnButtonElasticMoveInX(kCardSlideSeconds, CentreX(), 1);
    m_bCardPanelIn = false;
    m_nCardIndex = 0;
    m_llCardClock = Now();
}

// Turns the cards strictly in order, starting once the panel has arrived. Each call either starts
// the current card, waits for it to finish, or moves on; missing cards and cards that do not flip
// are passed over in the same call.
void CCBattleClearMenu::FlipCards() {
    if (!m_bCardPanelIn && Arrived(m_pCardPanel)) m_bCardPanelIn = true;
    if (!m_bCardPanelIn) return;
    while (m_nCardIndex < static_cast<int>(m_vecCard.size())) {
        CCFlipHeadTransfrom* card = m_nCardIndex < kCards ? m_pGeneral[m_nCardIndex] : nullptr;
        if (card && card->IsFlip()) {
            if (!card->HasBeginAnimate()) {
                // Returning here leaves the index on this card, so the next calls wait for its
                // animation before the next one starts.
                card->Run();
                return;
            }
            if (!card->AnimateEnd()) return;
        }
        ++m_nCardIndex;
    }
}

void CCBattleClearMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
    // The numbers advance by a fixed 16 ms per call, the whole part of 1000 / 60, not by measured
    // time.
    for (CCLabelAtlasNumber* number : {m_pGetMoney, m_pGetExp, m_pNextLvUp})
        if (number) number->FixedUpdate(static_cast<long>(1000 / 60));
    if (m_pSale) m_pSale->FixedUpdate();
    // NumberIn runs when the clock lies more than kStepMs in the past. Since the clock is reset
    // before the call, whatever a state adds to it puts it in the future and lengthens the wait:
    // adding 400 ms makes the next step come 400 ms later than usual.
    if (m_bPresenting && Now() - m_llClock > kStepMs) {
        m_llClock = Now();
        NumberIn();
    }
    if (m_nState == kCards_) {
        // Continue appears after a time that grows with the number of cards; without cards only
        // the base wait counts. It depends on the clock alone, not on whether the last card has
        // finished turning.
        const int64_t due = static_cast<int64_t>(m_vecCard.size()) * kCardStepMs + kCardBaseMs;
        if (Now() - m_llCardClock > due && m_pContinue && !m_pContinue->IsShown()) m_pContinue->OnShow();
        FlipCards();
    }
}

// The warnings with a special follow-up are tested by title before the general call to
// m_warnings.OnEnded, which would otherwise take the tap and close them without that follow-up.
void CCBattleClearMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    if (m_warnings.IsOpen() && m_warnings.GetTitleKey() == kPremium.title &&
        (m_warnings.IsOk(sender) || m_warnings.IsCancel(sender))) {
        // The choice is read before the warning handles the tap, because the menu to open depends
        // on it afterwards.
        const bool ok = m_warnings.IsOk(sender);
        m_warnings.OnEnded(sender);
        if (m_pMenuManger) m_pMenuManger->OnButtonClick(ok ? kJade : kParty);
        return;
    }
    if (m_warnings.IsOk(sender) && m_warnings.GetTitleKey() == kAccount.title) {
        m_warnings.OnEnded(sender);
        if (m_pMenuManger) m_pMenuManger->OnButtonClick(kParty);
        return;
    }
    if (m_warnings.IsOk(sender) && m_warnings.GetTitleKey() == CCMenuWarnings::kError.title) {
        m_warnings.OnEnded(sender);
        // Until a result has been read, confirming the error sends the request again. After that,
        // as with an unreadable sale answer, it only closes the warning.
        if (!m_bAnswered) SendBattleClear();
        return;
    }
    if (m_warnings.OnEnded(sender)) return;
    if (sender == m_pSkip) {
        // The tap only sets a flag; NumberIn picks it up in its rolling states, so the gains and
        // the order of the states are not affected.
        m_bSkip = true;
        return;
    }
    if (sender == m_pContinue) {
        if (m_nState == kCards_) {
            HideAll();
            OnSalesGeneral();
        } else {
            m_pContinue->OnHide();
            WordIn();
        }
        return;
    }
    if (m_pSale && sender == m_pSale->GetCancelButton()) {
        m_pSale->OnMoveOut();
        ClearnOverToBattleMenu();
        return;
    }
    if (m_pSale && sender == m_pSale->GetBuyButton()) {
        // The sale window closes before the request goes out, so the same offer cannot be bought
        // twice by tapping again.
        m_pSale->OnMoveOut();
        SendBuySales();
        return;
    }
}

// Without an offer, or without the window to show it, the player goes straight back to the map.
void CCBattleClearMenu::OnSalesGeneral() {
    if (!m_result.sale || !m_pSale) {
        ClearnOverToBattleMenu();
        return;
    }
    m_pSale->SetGeneral(std::to_string(m_result.saleGeneral), m_result.salePrice);
    m_pSale->OnMoveIn();
}

// Names the offer first and the general second, both as received with the battle result.
void CCBattleClearMenu::SendBuySales() {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdBuySales);
    *packet << m_result.saleId;
    *packet << m_result.saleGeneral;
    // A lost answer may have bought the general already: the time-out refreshes the bag and base values
    // instead of buying again.
    SendWithRefresh(packet, GameInfo::kMaskBase | GameInfo::kMaskBag, CCBattleBigMenu::kMenuId);
}

void CCBattleClearMenu::RecvBuySales(SocketPacket* packet) {
    AnswerReader in(*packet, "CCBattleClearMenu::RecvBuySales");
    sale_answers::SBuySaleAnswer answer;
    const bool whole = sale_answers::ReadBuySale(in, answer);
    const uint8_t status = answer.status;
    if (status == kStatusOk) {
        // Completeness matters only for a successful purchase, which must deliver the new balance
        // and the general. A refusal is judged by its status alone.
        if (!whole) {
            m_warnings.ShowError();
            return;
        }
        GameInfo& model = GameInfo::s_gameInfo;
        // The balance is replaced by the server's figure instead of subtracting the price here, so
        // the two cannot drift apart.
        model.m_userInfo.m_dPremium = answer.premium;
        // release() gives up the answer's ownership, so the general is not destroyed together with
        // the answer when this method returns.
        model.AddGeneralToBag(answer.general.release());
        if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
        ClearnOverToBattleMenu();
        return;
    }
    if (status == kStatusNoPremium) {
        m_warnings.Show(kPremium, true);
    } else {
        m_warnings.Show(kAccount);
    }
}

// The common way out, after a purchase, a declined offer or no offer at all. The target is the
// manager's back menu, not necessarily the chapter map.
void CCBattleClearMenu::ClearnOverToBattleMenu() {
    if (!m_pMenuManger) return;
    m_pMenuManger->OnChangePicBack(CCBattleBigMenu::kMenuId);
    const std::string back = m_pMenuManger->GetBackBattleMenu();
    // The id returned by OnChangeMenu becomes the current menu, so the manager's record follows
    // what the change reports.
    m_pMenuManger->SetCurMenuId(m_pMenuManger->OnChangeMenu(m_pMenuManger->GetCurMenuId(), back));
    m_pMenuManger->SetUserInfoCanTouch(true);
}

// Writes a zero byte and then the user id. Unlike the clear and sale requests, it sets up no
// repeat or refresh for a lost answer.
void CCBattleClearMenu::SendAddFriend(unsigned int userId) {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdAddFriend);
    PutByte(*packet, 0);
    *packet << userId;
    SendPacket(packet, false);
}
