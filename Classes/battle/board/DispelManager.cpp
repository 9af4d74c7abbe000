/*
 * Builds a match-three board of soldier pieces and advances it frame by frame. InitMatrixInfo
 * stores the board's size and origin in statics, Init turns them into an empty grid with its
 * layers, InitSoldiersSpecialAttack fills the list of piece types from the team, and InitSoldiers
 * makes the board from that list, so they have to run in this order. Generation settles a plain
 * grid of type ids first and creates the visible actors from it afterwards. SetActor hands an
 * actor to a grid cell and registers it by its root in a map that lookup and drawing use. Run then
 * advances effects, generals and pieces, and UnInit frees what the board owns.
 */
#include "DispelManager.h"

#include <chrono>
#include <cstdlib>

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/StageManager.h"
#include "battle/board/PerfectDispelSoldier.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/tables/CAnimationTable.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CSoidierTable.h"
#include "foundation/ResourceManager.h"
#include "foundation/StringUtil.h"
#include "foundation/ZqCsvValue.h"
#include "model/GameInfo.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCMovieEx.h"
#include "ui/pictures/CCMovieTouch.h"

// Size and origin are static so that they can be set before a board exists; Init reads the line
// and column counts back as integers.
float DispelManager::s_dispelLine = 0;
float DispelManager::s_dispelColumn = 0;
float DispelManager::s_soldierSlotSize = 0;
float DispelManager::s_dispelInitX = 0;
float DispelManager::s_dispelInitY = 0;
DispelManager* DispelManager::s_pDispelManager = nullptr;

namespace {
constexpr float kTallScreen = 0.84507f;  // share of the window height used on tall screens
constexpr float kBoardBottom = 0.14f;    // of the effective height: where row 0 of a 4-line board sits
constexpr float kSpeedDivisor = 80;      // swap and fill speeds: window width / 80 per nominal frame
constexpr float kWalkShare = 0.01f;      // walk speed: of the effective height per nominal frame
constexpr float kTouchHeight = 1.2f;     // of the piece width
constexpr float kTouchRaise = 0.4f;      // of the piece width
constexpr float kTimeBarRaise = 0.3f;    // of the piece width, above the top row

// Soldier class words, in the order a soldier picture name is tried against them.
const char* const kClassWords[] = {"Infantry", "Cavalry",  "Archer", "Magician", "Nurse",
                                   "Siege",    "Engineer", "Doctor", "Drummer",  "Stone"};
// Soldiers of empty team slots, at level 1.
const char* const kFillerSoldiers[] = {"7", "8", "9", "10"};
// Tints of the second, third and fourth troop of a class, and the attack sound of a class.
const char* const kTintRows[] = {"InfantryRGB", "CavalryRGB", "ArcherRGB",
                                 "MagicianRGB", "NurseRGB",   "SiegeRGB"};
// Indexed by class number like kTintRows, so the order has to match the class order in the
// constructor. A class number past the end leaves the piece's sound unset.
const char* const kClassSounds[] = {"voc003", "voc005", "voc006", "voc008", "voc009", "voc004"};

// Integer division drops the variant part of the id and leaves the class number.
bool IsDrummer(int type) {
    return type / DispelManager::kClassStep == DispelManager::kDrummerClass;
}

// A missing table or an empty id counts as a missing row, so callers can pass optional table
// fields straight in and test just the result.
const CAnimationTable* AnimationRow(const CAnimationTable* table, const std::string& id) {
    return table && !id.empty() ? FindRow<CAnimationTable>(*table, id) : nullptr;
}

// "r;g;b" groups joined by "|": the group at the index, white when it does not hold three numbers.
engine::Color3B TintFromRow(const std::string& rowKey, int index) {
    std::string text;
    if (!CGameTable::s_gameTable.m_GameParameter.GetParameter(rowKey, text)) return engine::Color3B();
    const std::vector<std::string> groups = SplitString(text, '|', false);
    // The index counts from 0: for "255;0;0|0;255;0" index 1 gives green. A repeat with no group
    // of its own stays white.
    if (index < 0 || index >= static_cast<int>(groups.size())) return engine::Color3B();
    const std::vector<std::string> parts = SplitString(groups[index], ';', false);
    if (parts.size() != 3) return engine::Color3B();
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        char* end = nullptr;
        const long v = std::strtol(parts[i].c_str(), &end, 10);
        // Text without a leading number, or a value outside 0 to 255, rejects the whole tint;
        // otherwise the cast to uint8_t below would wrap it into another colour.
        if (end == parts[i].c_str() || v < 0 || v > 255) return engine::Color3B();
        rgb[i] = static_cast<int>(v);
    }
    return engine::Color3B(static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]),
                           static_cast<uint8_t>(rgb[2]));
}
}  // namespace

// ---- statics and geometry ----

void DispelManager::ResetMatrixInfo() {
    // With these at zero, Init would make a board without cells until InitMatrixInfo has run
    // again.
    s_dispelLine = s_dispelColumn = s_soldierSlotSize = 0;
    s_dispelInitX = s_dispelInitY = 0;
}

// Must run before Init. The origin is the position of row 0, column 0, and each column fewer than
// 7 moves it right by a sixteenth of the window width, which keeps a narrower board centred. At
// width 640, 7 columns start at x = 80, 6 at 120 and 5 at 160. Each line more than 4 moves row 0
// down by the same 40.
void DispelManager::InitMatrixInfo(int lines, int columns, int slots) {
    s_dispelLine = static_cast<float>(lines);
    s_dispelColumn = static_cast<float>(columns);
    s_soldierSlotSize = static_cast<float>(slots);
    const float w = ScreenWidth();
    s_dispelInitX = w / 8 + static_cast<float>(7 - columns) * w / 16;
    s_dispelInitY = EffectiveHeight() * kBoardBottom + static_cast<float>(4 - lines) * w / 16;
}

float DispelManager::ScreenWidth() {
    return engine::Director::getInstance().getWinSize().width;
}

float DispelManager::ScreenHeight() {
    return engine::Director::getInstance().getWinSize().height;
}

// On a tall screen the layout uses a shortened height, so that board and walk speed keep their
// proportions: a window 1136 high counts as about 960.
float DispelManager::EffectiveHeight() {
    const float w = ScreenWidth(), h = ScreenHeight();
    return IsIphone5(w, h) ? h * kTallScreen : h;
}

// Takes its numbers from the one battle-wide generator, so the board shares that sequence with
// everything else that draws from it.
long DispelManager::Rand() {
    return BattleRandom::Instance().Draw();
}

// Does no range check; an index outside the board gives the position where that column would be.
float DispelManager::GetCellX(int column) const {
    return s_dispelInitX + static_cast<float>(column) * m_fGridSize;
}

// Rows count upwards from the bottom, so row m_nLine - 1 is the top one.
float DispelManager::GetCellY(int row) const {
    return s_dispelInitY + static_cast<float>(row) * m_fGridSize;
}

engine::Point DispelManager::GetCellPos(int row, int column) const {
    return engine::Point(GetCellX(column), GetCellY(row));
}

// ---- life ----

DispelManager::DispelManager() {
    static const char* const kClassNames[] = {"Infantry", "Cavalry", "Archer", "Magician", "Nurse", "Siege"};
    // An id is class number times kClassStep plus the variant digit, so Infantry3 is 3 and
    // Cavalry0 is kClassStep itself. Other methods divide by kClassStep to get the class back.
    for (int c = 0; c < 6; ++c)
        for (int d = 0; d < 5; ++d) m_mapTypeName[std::string(kClassNames[c]) + Itos(d)] = c * kClassStep + d;
    // The special pieces have one fixed id each, outside the variants 0 to 4 that the loop hands
    // out.
    m_mapTypeName["Engineer0"] = 99;
    m_mapTypeName["Stone0"] = 299;
    m_mapTypeName["Doctor0"] = 499;
    m_mapTypeName["Drummer0"] = 799;
    m_fGridSize = ScreenWidth() * kCellScale;
    m_fSwapSpeed = m_fFillSpeed = ScreenWidth() / kSpeedDivisor;
}

DispelManager::~DispelManager() {
    UnInit();
    // The pointer is cleared just when it still names this board; a newer board that has
    // registered itself in the meantime stays reachable.
    if (s_pDispelManager == this) s_pDispelManager = nullptr;
}

// Actors of an earlier board are deleted first, because assign would overwrite their raw pointers
// and leak them. A negative size counts as 0 and gives an empty grid.
void DispelManager::InitGrid(int lines, int columns) {
    ClearGrid();
    m_nLine = lines > 0 ? lines : 0;
    m_nColumn = columns > 0 ? columns : 0;
    m_vecGrid.assign(m_nLine, std::vector<DispelActor*>(m_nColumn, nullptr));
    m_vecTypeGrid.assign(m_nLine, std::vector<int>(m_nColumn, kNoType));
    m_fGridSize = ScreenWidth() * kCellScale;
    m_fSwapSpeed = m_fFillSpeed = ScreenWidth() / kSpeedDivisor;
    ResetBeginIJ();
}

CCGameLayer* DispelManager::CreateLayer(int priority) {
    return BattleManager::create(priority, CCGameLayer::GetScene());
}

// Needs the matrix statics, and the animation table has to be in place already because
// SetDispelInfo reads it. The layers are created before the flash, the time bar and the
// suggestion, which are placed on them.
void DispelManager::Init(EnemyManager* enemies, BattleUIManager* hud) {
    InitGrid(static_cast<int>(s_dispelLine), static_cast<int>(s_dispelColumn));
    SetDispelInfo();
    m_pUIManager = hud;
    m_pEnemyManager = enemies;
    s_pDispelManager = this;
    m_pLayerPiece = CreateLayer(kLayerPieces);
    m_pLayerEffect = CreateLayer(kLayerEffects);
    m_pLayerBall = CreateLayer(kLayerBalls);
    m_pLayerFlash = CreateLayer(kLayerFlash);
    m_pLayerNumber = CreateLayer(kLayerNumbers);
    m_pLayerRelive = CreateLayer(kLayerRelive);
    InitBattleSoldierFlash();

    // The general tiles' time bar: made once, hidden.
    const float w = ScreenWidth();
    const float barY = GetCellY(m_nLine - 1) + kTimeBarRaise * kPieceScale * w;
    const CAnimationTable* frameRow = AnimationRow(m_pAnimationTable, "BattleHPFrame");
    // The frame's own row names the picture sheet; without that row the bar falls back to the
    // BattleUI sheet.
    const std::string sheet = frameRow ? frameRow->m_strFileName.str() : std::string("BattleUI");
    m_pTimeFrame = CCAnimeEx::Create(sheet, "FaceTimeFrame.png", m_pLayerNumber);
    m_pTimePadding = CCAnimeEx::Create(sheet, "FaceTimePadding.png", m_pLayerNumber);
    for (CCAnimeEx* n : {m_pTimeFrame, m_pTimePadding})
        if (n) n->SetPosition(w / 2, barY);
    ShowTimeBar(false);
    InitSuggest(m_pLayerPiece);
}

// Can run twice, and does when the destructor follows an explicit call: each list is emptied and
// each pointer nulled after its delete. Layers, HUD and enemy manager are not deleted here.
void DispelManager::UnInit() {
    UnInitGeneral();
    ClearGrid();
    for (DispelActor* a : m_vecDelete) delete a;
    m_vecDelete.clear();
    DeleteAllEffect();
    // The list holds the addresses of the members, so that the loop can null the members
    // themselves and not just copies of them.
    for (CCAnimeEx** n : {&m_pFlashGray, &m_pFlashBack, &m_pFlashFront, &m_pFlashSoldier, &m_pFlashWord,
                          &m_pTimeFrame, &m_pTimePadding, &m_pSuggest}) {
        delete *n;
        *n = nullptr;
    }
    m_sFlashSoldier = m_sFlashBack = 0;
    m_sSuggestState = 0;
    for (GridTypeInfo* t : m_vecTypes) delete t;
    m_vecTypes.clear();
    m_vecTypeSlot.clear();
    for (SUserSoldierInfo* s : m_vecSoldier) delete s;
    m_vecSoldier.clear();
    // Actors from the delete queue were freed above without being unregistered, so clearing the
    // map here drops whatever keys they left.
    m_mapActor.clear();
}

// Deletes the actors but keeps the grid's dimensions, which lets InitSoldiers refill it after each
// trial board.
void DispelManager::ClearGrid() {
    for (auto& row : m_vecGrid)
        for (DispelActor*& a : row) {
            if (a) DeleteActor(a);
            a = nullptr;
        }
}

void DispelManager::DeleteActor(DispelActor* actor) {
    if (!actor) return;
    // Has to come before the delete: it reads the actor's root, and an entry left behind would
    // have Draw follow a dangling pointer.
    RemoveFromMap(actor);
    delete actor;
}

void DispelManager::AddToMap(DispelActor* actor) {
    // Actors without a root, such as those from ProductActorCheck, are not registered, so they are
    // neither found nor drawn.
    if (actor && actor->m_pRoot) m_mapActor[actor->m_pRoot] = actor;
}

void DispelManager::RemoveFromMap(DispelActor* actor) {
    if (actor && actor->m_pRoot) m_mapActor.erase(actor->m_pRoot);
}

DispelActor* DispelManager::FindActor(const CCTransform* root) const {
    auto it = m_mapActor.find(root);
    return it == m_mapActor.end() ? nullptr : it->second;
}

// Takes ownership of the actor in every case. Outside the grid it deletes the actor and returns
// null, so callers must go on with the result and not with the pointer they passed. A null actor
// empties the cell.
DispelActor* DispelManager::SetActor(int row, int column, DispelActor* actor) {
    if (!CheckInGrid(row, column)) {
        delete actor;
        return nullptr;
    }
    // The previous occupant is deleted before the new one is stored, so the two must be different
    // actors.
    if (m_vecGrid[row][column]) DeleteActor(m_vecGrid[row][column]);
    m_vecGrid[row][column] = actor;
    if (actor) {
        actor->m_grid.m_nRow = row;
        actor->m_grid.m_nColumn = column;
        if (actor->m_pRoot) {
            actor->m_pRoot->SetPosition(GetCellX(column), GetCellY(row));
            // Row 0 gets order 10 and row 3 gets 7, so the lower a piece stands the higher its
            // order.
            actor->m_pRoot->SetZOrder(10 - row);
        }
        AddToMap(actor);
    }
    return actor;
}

// ---- board effects ----

DispelAnimeInfo DispelManager::AnalyseAnimes(const std::string& animationId) const {
    // An unknown id returns this empty info, which callers recognise through IsEmpty or an empty
    // frame list.
    DispelAnimeInfo info;
    const CAnimationTable* row = AnimationRow(m_pAnimationTable, animationId);
    if (!row) return info;
    info.m_strPlist = row->m_strFileName;
    // The row's animation field holds the number of frames, numbered from 1: script name "Fire"
    // with 3 gives Fire1.png, Fire2.png and Fire3.png.
    for (int i = 1; i <= ZqCsvValue(row->m_strAnimation).Int(); ++i)
        info.m_vecFrames.push_back(row->m_strScriptName + Itos(i) + ".png");
    return info;
}

void DispelManager::SetDispelInfo() {
    m_animeBall = AnalyseAnimes("BattleFramePaddingPowerBallBig");
    m_animePerfect = AnalyseAnimes("BattlePerfect");
    m_animeNormal = AnalyseAnimes("BattleNormal");
    m_animeGreat = AnalyseAnimes("BattleGreat");
    m_animeFire = AnalyseAnimes("PrefectWordFire");
}

// Creates each picture and deletes it at once, since the loading matters and not the node. It
// needs the layers from Init and a filled type list; types added afterwards are not covered.
void DispelManager::PreLoadRes() {
    const auto start = std::chrono::steady_clock::now();
    for (const DispelAnimeInfo* a :
         {&m_animeBall, &m_animePerfect, &m_animeNormal, &m_animeGreat, &m_animeFire})
        if (!a->IsEmpty()) delete CCAnimeEx::Create(a->m_strPlist, a->m_vecFrames, m_pLayerEffect, 1);
    for (const GridTypeInfo* t : m_vecTypes) {
        const PerfectLook look = GetPerfectLook(t->m_nType);
        if (!look.m_strFlash.empty()) {
            delete CCAnimeEx::Create(kFlashSheet, look.m_strFlash, m_pLayerFlash);
            delete CCAnimeEx::Create(kFlashSheet, look.m_strFlashWord, m_pLayerFlash);
        }
        if (!look.m_strPortrait.empty() && !IsSpecial(t->m_nType))
            delete CCAnimeEx::Create(kPortraitSheet, PortraitPicture(look, t->m_nType), m_pLayerEffect);
    }
    const long ms = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
    engine::log("--DispelManager::PreLoadRes: %ld ms", ms);
}

// ---- piece types ----

int DispelManager::GetTypeId(const std::string& name) const {
    // An unknown name gives 0, which is also the id of Infantry0.
    auto it = m_mapTypeName.find(name);
    return it == m_mapTypeName.end() ? 0 : it->second;
}

int DispelManager::RandType() {
    if (m_vecTypes.empty()) return kNoType;
    // The cast to an unsigned type keeps the index within the list whatever the sign of the draw.
    // Each list entry has the same weight.
    return m_vecTypes[static_cast<size_t>(Rand()) % m_vecTypes.size()]->m_nType;
}

const GridTypeInfo* DispelManager::GetGridTypeInfo(int type) const {
    // The first match wins, which matters for special pieces: two of the same kind share one id,
    // while repeated ordinary troops get ids of their own.
    for (const GridTypeInfo* t : m_vecTypes)
        if (t->m_nType == type) return t;
    return nullptr;
}

// The list takes ownership of the info. Both vectors run in parallel, so whatever adds or erases
// an entry in one has to do the same in the other.
void DispelManager::AddGridTypeInfo(GridTypeInfo* info, int slot) {
    if (!info) return;
    m_vecTypes.push_back(info);
    m_vecTypeSlot.push_back(slot);
}

bool DispelManager::HasPieceRows(const std::string& name) const {
    const CSoidierTable* row = m_pSoldierTable ? FindRow<CSoidierTable>(*m_pSoldierTable, name) : nullptr;
    if (!row) return false;
    // These are the five rows ProductActor refuses to work without. The attack-ready row is
    // optional there and so is not asked for here.
    for (const TableText* id :
         {&row->m_strMoveID, &row->m_strIdleID, &row->m_strAttackID, &row->m_strGoneID, &row->m_strDispelID})
        if (!AnimationRow(m_pAnimationTable, *id)) return false;
    return true;
}

void DispelManager::AddSoldierType(const SUserSoldierInfo& soldier, int slot) {
    const std::string& picture = soldier.m_resPicture.m_strFrame;
    std::string name;
    for (const char* word : kClassWords) {
        // The piece name is the class word plus the one character after it, so a picture named
        // "XCavalry2.png" gives "Cavalry2". A word at the very end of the picture name has no such
        // character and is passed over.
        const size_t pos = picture.find(word);
        const size_t len = std::char_traits<char>::length(word);
        if (pos != std::string::npos && pos + len < picture.size()) {
            name = picture.substr(pos, len + 1);
            break;
        }
    }
    if (name.empty()) {
        engine::log("--DispelManager::SetVecTypes: soldier \"%s\" (%s) names no soldier class",
                    soldier.m_strSoldierId.c_str(), picture.c_str());
        return;
    }
    if (!HasPieceRows(name)) {
        engine::log("--DispelManager::SetVecTypes: soldier \"%s\" has no complete Soldier row \"%s\"",
                    soldier.m_strSoldierId.c_str(), name.c_str());
        return;
    }
    int type = GetTypeId(name);
    const int cls = type / kClassStep;
    // Repeated troops of a class must not match each other, so each gets its own id. The second
    // Cavalry troop gets the base id plus one kRepeatStep and tint group 0, the third plus two
    // steps and group 1; the first keeps its base id and default colour. Special pieces skip the
    // count and keep their fixed id.
    int earlier = 0;  // earlier troops of the class
    if (!IsSpecial(type))
        for (const GridTypeInfo* t : m_vecTypes)
            if (!IsSpecial(t->m_nType) && t->m_nType / kClassStep == cls) ++earlier;
    type += earlier * kRepeatStep;

    auto* info = new GridTypeInfo();
    info->m_soldier = soldier;
    info->m_nType = type;
    info->m_strName = name;
    if (earlier > 0 && cls >= 0 && cls < static_cast<int>(std::size(kTintRows)))
        info->m_color = TintFromRow(kTintRows[cls], earlier - 1);
    SoldierInfo& s = info->m_soldierInfo;
    // This is the soldier's own attack; SetGeneralCharaterSpecial replaces it when the slot's
    // general has a multiplier.
    s.attack = soldier.m_fAttackBase;
    s.m_nCriRate = soldier.m_nCriticalBase;
    s.m_nCombo = s.m_nInitCombo = static_cast<int>(soldier.m_fComboBase);
    s.m_fFiveAdd = soldier.m_fFiveAdd;
    s.m_fPower = SoldierInfo::kPowerPerPiece;
    if (cls >= 0 && cls < static_cast<int>(std::size(kClassSounds))) s.m_strSound = kClassSounds[cls];
    AddGridTypeInfo(info, slot);
}

// Turns each team slot into a piece type, adding to the list without clearing it. An empty
// argument means the user's saved team. Soldier records created here go to m_vecSoldier, which
// UnInit frees; records taken from a general are merely borrowed.
void DispelManager::SetVecTypes(const std::vector<SUserGeneralInfo*>& battleGenerals) {
    std::vector<SUserSoldierInfo*> fillers;
    for (const char* id : kFillerSoldiers) {
        SUserSoldierInfo* s = GameInfo::TestCreateSoldierInfo(id);
        if (!s) {
            engine::log("--DispelManager::SetVecTypes: no filler soldier \"%s\"", id);
            continue;
        }
        m_vecSoldier.push_back(s);
        fillers.push_back(s);
    }
    size_t nextFiller = 0;
    const bool fromBattle = !battleGenerals.empty();
    SUserGeneralInfo* const* team = GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral;
    // Slot 0 gives no piece type, so counting starts at 1.
    for (int slot = 1; slot < SGameUserInfo::kTeamGenerals; ++slot) {
        SUserGeneralInfo* g = nullptr;
        if (!fromBattle)
            g = team[slot];
        else if (slot < static_cast<int>(battleGenerals.size()))
            g = battleGenerals[slot];
        SUserSoldierInfo* soldier = nullptr;
        if (g && fromBattle && !g->m_strSoldierId.empty()) {
            // The battle's own generals get a soldier record of their soldier's level, kept by the board.
            auto* s = new SUserSoldierInfo();
            s->m_strSoldierId = g->m_strSoldierId;
            // A battle general without a soldier record is treated as having a level 1 soldier.
            s->m_nLevel = g->m_pSoldier ? g->m_pSoldier->m_nLevel : 1;
            if (GameInfo::CreateSoldierInfo(s)) {
                m_vecSoldier.push_back(s);
                soldier = s;
            } else {
                // The soldier stays null after a failure, so the slot falls through to a filler
                // below.
                delete s;
            }
        } else if (g) {
            soldier = g->m_pSoldier;
        }
        // Fillers are used up in order, one per slot without a soldier. Once they run out, such a
        // slot adds no type.
        if (!soldier && nextFiller < fillers.size()) soldier = fillers[nextFiller++];
        if (soldier) AddSoldierType(*soldier, slot);
    }
}

void DispelManager::SetGeneralCharaterSpecial(const std::vector<SUserGeneralInfo*>& slotGenerals,
                                              const std::map<const SUserGeneralInfo*, float>& multipliers) {
    for (size_t i = 0; i < m_vecTypes.size(); ++i) {
        // The type remembers its team slot, because list positions and slots drift apart as soon
        // as a slot adds no type.
        const int slot = m_vecTypeSlot[i];
        const SUserGeneralInfo* g =
            slot >= 0 && slot < static_cast<int>(slotGenerals.size()) ? slotGenerals[slot] : nullptr;
        auto it = g ? multipliers.find(g) : multipliers.end();
        if (it == multipliers.end()) {
            engine::log("iter == mapGeneralSpecial.end(), use the BuBin");
            continue;
        }
        const float specialisation = g->GetSpecializationAttack();
        // The general's attack replaces the soldier's instead of adding to it: a specialisation of
        // 200 with a multiplier of 1.15 gives 230.
        m_vecTypes[i]->m_soldierInfo.attack = specialisation * it->second;
        engine::log("--DispelManager::SetGeneralCharaterSpecial: type %d attack %f x %f",
                    m_vecTypes[i]->m_nType, specialisation, it->second);
    }
}

void DispelManager::InitSoldiersSpecialAttack(const std::vector<SUserGeneralInfo*>& battleGenerals,
                                              const std::vector<CharacterAttackBonus>& bonuses) {
    // The type list has to exist first, as the multipliers computed below are written into its
    // entries.
    SetVecTypes(battleGenerals);

    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    std::vector<SUserGeneralInfo*> slots(SGameUserInfo::kTeamGenerals, nullptr);
    for (int i = 0; i < SGameUserInfo::kTeamGenerals; ++i)
        slots[i] = battleGenerals.empty()                        ? user.m_pTeamGeneral[i]
                   : i < static_cast<int>(battleGenerals.size()) ? battleGenerals[i]
                                                                 : nullptr;
    std::map<const SUserGeneralInfo*, float> multipliers;
    // Slot 0 gets no multiplier, yet it stays in slots and so still takes part in the partner
    // bonds further down.
    for (int i = 1; i < SGameUserInfo::kTeamGenerals; ++i)
        if (slots[i]) multipliers[slots[i]] = 1.0f;
    // Bonus values are ten-thousandths and add up instead of compounding: 1000 and 500 for the
    // same general give 1 + 0.1 + 0.05 = 1.15.
    for (const CharacterAttackBonus& b : bonuses)
        for (auto& kv : multipliers)
            for (int target : b.m_vecTarget)
                if (kv.first->m_nCharacterIndex == target)
                    kv.second += static_cast<float>(b.m_nValue) / 10000.0f;
    SetGeneralCharaterSpecial(slots, multipliers);

    // Partner bonds: the battle generals and then the partners; the first bond of each pair counts.
    std::vector<const SUserGeneralInfo*> generals;
    for (const SUserGeneralInfo* g : slots)
        if (g) generals.push_back(g);
    for (int bagId : user.m_teamInfo.m_vecPartner)
        if (SUserBagGeneralInfo* e = user.GetBagGeneralInfo(bagId))
            if (e->m_pGeneral) generals.push_back(e->m_pGeneral);
    // The totals are accumulated below, so they have to start from zero on each call.
    for (float& t : m_fBondTotal) t = 0;
    std::map<int, bool> counted;
    for (size_t j = 0; j < generals.size(); ++j)
        for (size_t k = 0; k < generals.size(); ++k) {
            if (j == k) continue;
            for (const SGeneralBond& bond : generals[k]->m_vecBond) {
                if (bond.m_nPartner != generals[j]->m_nPvpId) continue;
                // The key is the same in both directions: positions 2 and 5 give 50002 whichever
                // general holds the bond. A bond recorded on both sides therefore counts once.
                const int key = static_cast<int>(std::max(j, k) * 10000 + std::min(j, k));
                if (counted[key]) break;
                counted[key] = true;
                // Effects 1 to 4 map to totals 0 to 3. Another effect number adds nothing, but the
                // pair still counts as used.
                if (bond.m_nEffect >= 1 && bond.m_nEffect <= 4)
                    m_fBondTotal[bond.m_nEffect - 1] += bond.m_fValue;
                break;
            }
        }
}

// ---- generation ----

bool DispelManager::InitSoldiers() {
    // More types than the stage has slots for are cut down: 7 types with 5 slots means 2 removals.
    // Zero or a negative number skips the loop.
    const int removals = static_cast<int>(m_vecTypes.size()) - static_cast<int>(s_soldierSlotSize);
    for (int i = 0; i < removals && !m_vecTypes.empty(); ++i) {
        // Special pieces go first, starting from the end of the list. When none is left, the last
        // ordinary type goes.
        size_t victim = m_vecTypes.size() - 1;
        for (size_t k = m_vecTypes.size(); k-- > 0;)
            if (IsSpecial(m_vecTypes[k]->m_nType)) {
                victim = k;
                break;
            }
        delete m_vecTypes[victim];
        m_vecTypes.erase(m_vecTypes.begin() + static_cast<long>(victim));
        m_vecTypeSlot.erase(m_vecTypeSlot.begin() + static_cast<long>(victim));
    }
    if (m_vecTypes.empty()) {
        engine::log("--DispelManager::InitSoldiers: the battle team gives no piece type, no board");
        return false;
    }
    if (m_nLine <= 0 || m_nColumn <= 0) {
        engine::log("--DispelManager::InitSoldiers: no board size");
        return false;
    }

    bool found = false;
    for (int attempt = 0; attempt < kGenerateAttempts && !found; ++attempt) {
        // Each attempt draws a full grid, repairs its lines and confirms that none remains. Any
        // failure discards the grid and starts over.
        ProductAll();
        if (!CheckAll() || Analyse()) continue;
        // The move search works on actors, so the type grid is filled in with bare ones that have
        // no pictures. They are removed again even on success; the type grid keeps the result for
        // BuildBoardFromTypes.
        for (int r = 0; r < m_nLine; ++r)
            for (int c = 0; c < m_nColumn; ++c) SetActor(r, c, ProductActorCheck(m_vecTypeGrid[r][c]));
        found = CheckAllSuggestIJ() != nullptr;
        ClearGrid();
    }
    if (!found) {
        engine::log("--DispelManager::InitSoldiers: no random board after %d attempts, building one",
                    kGenerateAttempts);
        ProductConstructive();
    }
    BuildBoardFromTypes();
    return true;
}

void DispelManager::BuildBoardFromTypes() {
    for (int r = 0; r < m_nLine; ++r)
        for (int c = 0; c < m_nColumn; ++c) {
            const GridTypeInfo* t = GetGridTypeInfo(m_vecTypeGrid[r][c]);
            // A cell whose type is unknown or whose actor cannot be built is left as it is, so
            // code that reads the grid has to expect null cells.
            if (DispelActor* a = t ? ProductTypeActor(*t, GridActor::kStateIdle) : nullptr) SetActor(r, c, a);
        }
}

void DispelManager::ProductAll() {
    m_vecTypeGrid.assign(m_nLine, std::vector<int>(m_nColumn, kNoType));
    for (int r = 0; r < m_nLine; ++r)
        for (int c = 0; c < m_nColumn; ++c) m_vecTypeGrid[r][c] = RandType();
}

// The given cell is the middle of the three. Border and outside cells answer false, which lets
// CheckAll ask about neighbours without checking ranges. Equal empty cells would count as a line,
// so the grid has to be filled.
bool DispelManager::CanDelLine(int row, int column) const {
    if (row < 0 || row >= m_nLine || column < 1 || column > m_nColumn - 2) return false;
    const std::vector<int>& r = m_vecTypeGrid[row];
    return r[column - 1] == r[column] && r[column] == r[column + 1];
}

bool DispelManager::CanDelColumn(int row, int column) const {
    if (row < 1 || row > m_nLine - 2 || column < 0 || column >= m_nColumn) return false;
    const int t = m_vecTypeGrid[row][column];
    return m_vecTypeGrid[row - 1][column] == t && m_vecTypeGrid[row + 1][column] == t;
}

// Removes existing lines by redrawing their middle cell, rows first and then columns. It returns
// false when a cell finds no fitting type, as happens with a single piece type, and InitSoldiers
// then draws a new grid.
bool DispelManager::CheckAll() {
    for (int r = 0; r < m_nLine; ++r)
        for (int k = 1; k <= m_nColumn - 2; ++k) {
            if (!CanDelLine(r, k)) continue;
            for (int draws = 0;; ++draws) {
                if (draws == kRedrawAttempts) return false;
                m_vecTypeGrid[r][k] = RandType();
                // Both row neighbours hold the old type, so a new type that breaks this line
                // cannot start another one in the row. What is left to check is the column, where
                // the cell can be the middle, top or bottom of three.
                if (!CanDelLine(r, k) && !CanDelColumn(r - 1, k) && !CanDelColumn(r, k) &&
                    !CanDelColumn(r + 1, k))
                    break;
            }
        }
    for (int c = 0; c < m_nColumn; ++c)
        for (int k = 1; k <= m_nLine - 2; ++k) {
            if (!CanDelColumn(k, c)) continue;
            for (int draws = 0;; ++draws) {
                if (draws == kRedrawAttempts) return false;
                m_vecTypeGrid[k][c] = RandType();
                // The same reasoning turned by 90 degrees: the column is settled by the new type,
                // and the three row triples containing the cell are tested. The rows cleared above
                // therefore stay clear.
                if (!CanDelColumn(k, c) && !CanDelLine(k, c - 1) && !CanDelLine(k, c) &&
                    !CanDelLine(k, c + 1))
                    break;
            }
        }
    return true;
}

bool DispelManager::Analyse(const std::vector<std::vector<int>>* types) const {
    // Without an argument the board's own type grid is examined.
    const std::vector<std::vector<int>>& t = types ? *types : m_vecTypeGrid;
    for (int r = 0; r < static_cast<int>(t.size()); ++r)
        for (int c = 0; c < static_cast<int>(t[r].size()); ++c)
            if (MakesLineWithTypes(t, r, c)) return true;
    return false;
}

// A line of three of the cell's type through the cell, looking only at cells already filled.
bool DispelManager::MakesLineWithTypes(const std::vector<std::vector<int>>& t, int row, int column) const {
    const int rows = static_cast<int>(t.size());
    const int v = t[row][column];
    // An empty cell makes no line. This also lets kNoType stand for cells outside the grid below,
    // since it can no longer equal v.
    if (v == kNoType) return false;
    auto at = [&](int r, int c) {
        return r >= 0 && r < rows && c >= 0 && c < static_cast<int>(t[r].size()) ? t[r][c] : kNoType;
    };
    // d is the offset of the triple's first cell, so the three passes cover each triple containing
    // the cell. For column 4 they start at columns 2, 3 and 4.
    for (int d = -2; d <= 0; ++d) {
        if (at(row, column + d) == v && at(row, column + d + 1) == v && at(row, column + d + 2) == v)
            return true;
        if (at(row + d, column) == v && at(row + d + 1, column) == v && at(row + d + 2, column) == v)
            return true;
    }
    return false;
}

bool DispelManager::FindMoveInTypes(const std::vector<std::vector<int>>& t) const {
    std::vector<std::vector<int>> g = t;
    const int rows = static_cast<int>(g.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < static_cast<int>(g[r].size()); ++c) {
            // Each cell is swapped just with its right and upper neighbour; the left and lower
            // pairs were tried from the other side. Swapping equal types changes nothing and is
            // skipped.
            const int dr[] = {0, 1}, dc[] = {1, 0};
            for (int d = 0; d < 2; ++d) {
                const int r2 = r + dr[d], c2 = c + dc[d];
                if (r2 >= rows || c2 >= static_cast<int>(g[r2].size()) || g[r][c] == g[r2][c2]) continue;
                std::swap(g[r][c], g[r2][c2]);
                const bool line = MakesLineWithTypes(g, r, c) || MakesLineWithTypes(g, r2, c2);
                // The swap is undone before the result is used, so each trial starts from the
                // original grid.
                std::swap(g[r][c], g[r2][c2]);
                if (line) return true;
            }
        }
    return false;
}

// Fallback when random boards keep failing; it works on types alone. It needs at least one piece
// type, which InitSoldiers has made sure of, because the draw is reduced modulo the number of
// types.
void DispelManager::ProductConstructive() {
    std::vector<int> types;
    for (const GridTypeInfo* t : m_vecTypes) types.push_back(t->m_nType);
    std::vector<std::vector<int>> g(m_nLine, std::vector<int>(m_nColumn, kNoType));
    // A single type is stored as a uniform board. The two-type pattern at the end reads types[1],
    // so this case must not get that far.
    if (types.size() == 1) {
        engine::log("--DispelManager::ProductConstructive: one piece type cannot make a board without lines");
        m_vecTypeGrid.assign(m_nLine, std::vector<int>(m_nColumn, types[0]));
        return;
    }
    // Cell by cell, each a random type that makes no line with the cells before it.
    for (int attempt = 0; attempt < kGenerateAttempts; ++attempt) {
        bool stuck = false;
        for (int r = 0; r < m_nLine && !stuck; ++r)
            for (int c = 0; c < m_nColumn && !stuck; ++c) {
                // Starts at a random type and goes round the list, so each type is tried once
                // before the cell counts as stuck. With two types that happens when the pair to
                // the left is of one and the pair below of the other.
                const size_t first = static_cast<size_t>(Rand()) % types.size();
                bool placed = false;
                for (size_t k = 0; k < types.size() && !placed; ++k) {
                    g[r][c] = types[(first + k) % types.size()];
                    placed = !MakesLineWithTypes(g, r, c);
                }
                stuck = !placed;
            }
        if (!stuck && FindMoveInTypes(g)) {
            m_vecTypeGrid = g;
            return;
        }
        // Cells are judged against filled neighbours, so remains of this attempt would act as
        // pieces that the next one has not placed yet.
        for (auto& row : g) row.assign(m_nColumn, kNoType);
    }
    // Two types in pairs along both axes never make a line; every shift is tried for one with a move.
    for (int shift = 0; shift < 4; ++shift) {
        // With shift 0, row 0 reads 0 0 1 1 and row 1 reads 0 1 1 0, so no run gets longer than
        // two.
        for (int r = 0; r < m_nLine; ++r)
            for (int c = 0; c < m_nColumn; ++c) g[r][c] = types[((r + c + shift) / 2) % 2];
        if (FindMoveInTypes(g)) {
            m_vecTypeGrid = g;
            return;
        }
    }
    engine::log("--DispelManager::ProductConstructive: a %d x %d board allows no move", m_nLine, m_nColumn);
    // Even without a possible move the last pattern is kept, so the board still gets its pieces.
    m_vecTypeGrid = g;
}

// ---- pieces ----

DispelActor* DispelManager::ProductTypeActor(const GridTypeInfo& type, int16_t state) {
    DispelActor* a = ProductActor(type.m_strName, state, type.m_color);
    if (!a) return nullptr;
    a->m_grid.m_nType = type.m_nType;
    SetSoldierInfo(a, type.m_soldierInfo);
    // Has to follow ProductActor, which has set the attack time from the animation length; a
    // drummer's is given in seconds and converted with the frame rate.
    if (IsDrummer(type.m_nType)) a->m_fAttTime = static_cast<float>(CCAnimeEx::s_fps) * kDrummerAttackSeconds;
    return a;
}

// Makes an actor with type and state but no root or pictures, cheap enough to fill a whole trial
// board.
DispelActor* DispelManager::ProductActorCheck(int type) {
    auto* a = new DispelActor();
    a->m_grid.m_nType = type;
    a->m_grid.m_sState = GridActor::kStateIdle;
    return a;
}

// Copies field by field, so a new per-type value reaches the pieces once it is added here as well.
void DispelManager::SetSoldierInfo(DispelActor* actor, const SoldierInfo& info) {
    SoldierInfo& s = actor->m_soldierInfo;
    s.m_strSound = info.m_strSound;
    s.attack = info.attack;
    s.m_nCriRate = info.m_nCriRate;
    s.m_nCombo = info.m_nCombo;
    s.m_nInitCombo = info.m_nInitCombo;
    s.m_fFiveAdd = info.m_fFiveAdd;
    s.m_fPower = info.m_fPower;
}

DispelActor* DispelManager::ProductActor(const std::string& name, int16_t state,
                                         const engine::Color3B& tint) {
    const CSoidierTable* row = m_pSoldierTable ? FindRow<CSoidierTable>(*m_pSoldierTable, name) : nullptr;
    if (!row) {
        engine::log("--DispelManager::ProductActor: no Soldier row \"%s\"", name.c_str());
        return nullptr;
    }
    const CAnimationTable* move = AnimationRow(m_pAnimationTable, row->m_strMoveID);
    const CAnimationTable* idle = AnimationRow(m_pAnimationTable, row->m_strIdleID);
    const CAnimationTable* attack = AnimationRow(m_pAnimationTable, row->m_strAttackID);
    const CAnimationTable* gone = AnimationRow(m_pAnimationTable, row->m_strGoneID);
    const CAnimationTable* dispel = AnimationRow(m_pAnimationTable, row->m_strDispelID);
    const CAnimationTable* ready = AnimationRow(m_pAnimationTable, row->m_strAttReadyID);
    // All rows are checked before anything is allocated, so a null return leaves nothing to free.
    if (!move || !idle || !attack || !gone || !dispel) {
        engine::log("--DispelManager::ProductActor: Soldier \"%s\" lacks an Animation row", name.c_str());
        return nullptr;
    }
    const float w = ScreenWidth();
    auto* a = new DispelActor();
    a->m_grid.m_sState = state;
    a->m_pRoot = new CCTransform();

    auto movie = [&](const CAnimationTable* r, const char* key, unsigned loops) {
        auto* m = new CCMovieEx();
        m->Init(r->m_strScriptName, r->m_strFileName, m_pLayerPiece, loops);
        a->m_pRoot->AddChildTransform(key, m);
        return m;
    };
    movie(move, DispelActor::kMove, 0);
    // The idle movie alone carries the touch box and its callbacks. The box is a fifth taller than
    // the piece is wide, and its offset raises it along with the figure.
    auto* touch = new CCMovieTouch();
    const engine::Size hit(kPieceScale * w, kPieceScale * w * kTouchHeight);
    touch->Init(idle->m_strScriptName, idle->m_strFileName, m_pLayerPiece, 0, hit, &BeganCallBackRect,
                &MovedCallBackRect, &EndedCallBackRect);
    touch->SetOffsetPoint(engine::Point(0, kTouchRaise * kPieceScale * w));
    touch->SetColor(tint);
    a->m_pRoot->AddChildTransform(DispelActor::kIdle, touch);
    movie(attack, DispelActor::kAttack, 0);
    movie(dispel, DispelActor::kDispel, 1);
    if (ready) movie(ready, DispelActor::kAttReady, 1)->SetColor(tint);

    const DispelAnimeInfo goneFrames = AnalyseAnimes(row->m_strGoneID);
    auto* goneNode = new CCAnimeEx();
    // The node joins the root just when its frames could be set up, so a piece may lack a kGone
    // child.
    if (goneNode->Init(goneFrames.m_strPlist, goneFrames.m_vecFrames, m_pLayerPiece, 1))
        a->m_pRoot->AddChildTransform(DispelActor::kGone, goneNode);
    else
        delete goneNode;
    const DispelAnimeInfo eff = AnalyseAnimes(row->m_strAttackEffID);
    // Effects are kept as sheet and frame names, to be created when needed; a missing effect row
    // leaves them empty.
    a->m_strAttEffPlist = eff.m_strPlist;
    a->m_vecAttEffFrames = eff.m_vecFrames;
    const DispelAnimeInfo hitEff = AnalyseAnimes(row->m_strAttHitEffectID);
    a->m_strHitEffPlist = hitEff.m_strPlist;
    a->m_vecHitEffFrames = hitEff.m_vecFrames;
    a->m_nEffectType = row->m_nAttEffectType;
    a->m_nAttType = row->m_nAttType;
    a->m_fWalkSpeed = EffectiveHeight() * kWalkShare;
    // Two time units per picture: an attack of 8 frames lasts 16.
    a->m_fAttTime = static_cast<float>(ZqCsvValue(attack->m_strAnimation).Int() * 2);
    a->m_fPerfectTime = static_cast<float>(CCAnimeEx::s_fps);
    // A rising piece enters walking; any other starting state shows the idle movie, which is also
    // the touchable one.
    a->PlayOnly(state == GridActor::kStateRising ? DispelActor::kMove : DispelActor::kIdle);
    return a;
}

// ---- the frame ----

void DispelManager::Run() {
    RunBattleSoldierFlash();
    RunTimeBar();
    RunSkillType42();
    // Actors queued for deletion are freed here and not where they were queued, so one queued by a
    // later step stays valid for the rest of that frame.
    for (DispelActor* a : m_vecDelete) delete a;
    m_vecDelete.clear();
    RunGeneral();
    RunSummon();
    RunVecEffect();
    RunMagicAttLogic();
    DoDispeled();
    DoFillUp();
    DoSoldierState();
    RunSuggest();
    FillUpDispeled();
    // While a general tile is dragged the board holds still around it: no rising, checks or matches.
    if (m_bGeneralDragged) return;
    // These steps run after FillUpDispeled, so matches are checked on the grid as this frame's
    // filling left it.
    DoIdle();
    RunAllUnswaped();
    CheckVecDispel0();
    CheckDispel();
    RunPerfectDispel();
}

void DispelManager::Draw() {
    // Walks the registered roots and not the grid, so a piece is drawn for as long as it is in the
    // map, wherever it stands.
    for (const auto& kv : m_mapActor) kv.first->DisplayRect();
}

// ---- what the board asks of the rest of the battle ----

bool DispelManager::AcceptsTouches() const {
    return !StageManager::s_bStagePass;
}

float DispelManager::BattleAutoInterval() const {
    const BattleManager* battle = BattleManager::s_pBattleManager;
    // IsAuto's result is passed on as a number; without a running battle it is 0.
    return battle ? static_cast<float>(battle->IsAuto()) : 0;
}
