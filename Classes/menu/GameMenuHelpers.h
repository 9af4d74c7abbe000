// Helpers that several menus share: the orders of other players' lists, the text colour of a general's
// quality and the pictures of a general's stage, card top and soldier type.
#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"

class CCMenuAnime;
struct SOtherUserInfo;
struct SUserGeneralInfo;

// Stable sort of a list of other players by mode: 0 account (marked players first), 1 star, 2 level,
// 3 influence, 4 newest general; any other mode leaves the list as it is.
void SortOtherUserInfo(int mode, std::vector<SOtherUserInfo*>& users);
// True when a goes before b. A player without a leading general counts as one whose keys are all 0.
bool SortUsrAccount(const SOtherUserInfo* a, const SOtherUserInfo* b);
bool SortUsrStar(const SOtherUserInfo* a, const SOtherUserInfo* b);       // higher star first
bool SortUsrLev(const SOtherUserInfo* a, const SOtherUserInfo* b);        // higher level first
bool SortUsrInfluence(const SOtherUserInfo* a, const SOtherUserInfo* b);  // lower specialization first
bool SortUsrGet(const SOtherUserInfo* a, const SOtherUserInfo* b);        // higher bag id first

// The text colour of a general's quality (2 to 6); white for any other.
engine::Color3B GetGeneralColor(int quality);
// Stages 0 and 1 show the "good" mark, 2 and 3 the "perfect" one; others and a null button change nothing.
void SetGeneralStage(CCMenuAnime* button, int stage);
// The card top of a quality: 4, 5 and 6 their own, any other the third.
void SetGeneralBackground(CCMenuAnime* button, int quality);
// The picture of the general's soldier.
void SetGeneralSoliderType(CCMenuAnime* button, const SUserGeneralInfo* general);
std::string GetGeneralStarLevelRes_GameMenu(unsigned char star);
