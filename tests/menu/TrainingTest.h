// A harness for the training screens (strengthen, practice, rebirth and their pickers): the pictures their
// widgets need, the player record's look-ups, the flash and rising-text checks, and the closing of a box.
#pragma once
#include <string>
#include <vector>

#include "MenuHarness.h"

class CCMenuWarnings;
class SGameUserInfo;
struct SUserGeneralInfo;

namespace menutest {

class TrainingTest : public MenuHarness {
protected:
    void SetUp() override;

    static SGameUserInfo& User();
    static SUserGeneralInfo* Bag(int bagId);  // null when the bag has no such general
    // Sound on for the test's life (the audio engine then records what plays), cleared of earlier plays.
    void SoundOn();
    static bool Played(const char* sound);
    // The rising-text nodes on the menus' layer.
    size_t RisingNodes() const;
    // The gains rise once the success flash has ended, not before, and the menu's list is then empty.
    void ExpectGainsRiseAfterTheFlash(const std::vector<std::string>& texts);
    // Waits for the open box's scale-in, taps its OK and checks that it closed.
    void CloseBox(CCMenuWarnings& warnings);
    // A fresh logic client for the next server of a table of cases.
    static void DropClient();
    void TearDown() override;

private:
    bool m_bSoundWas = false;
    bool m_bSoundSet = false;
};

}  // namespace menutest
