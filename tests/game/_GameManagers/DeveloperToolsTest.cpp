/*
 * Exercises the developer tools: the button that hides the HUD, the debug table and its opener,
 * and the screenshot camera. CreativeBuild is the shared switchboard: the button and the opener
 * read it on their first frame to decide whether to stay active, and the debug table writes its
 * flags. Most tests therefore create it first, wire the tool by hand, and run a frame where that
 * decision matters. The table's operations are called directly, as its controls would call them.
 * The last test checks that content can reach the tools by name through the type registry.
 */
#include "support/WorldFixture.h"

#include "GameTypes.h"

#include "_GameManagers/CheatMenu.h"
#include "_GameManagers/CheatOpen.h"
#include "_GameManagers/CreativeBuild.h"
#include "_GameManagers/InvisibleButtonOutside.h"
#include "_GameManagers/TopdownCamera.h"
#include "engine/render/PngDecoder.h"
#include "engine/camera/Camera.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/CoreTypes.h"
#include "engine/core/serialization/Json.h"
#include "engine/core/serialization/LoadContext.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace game;
namespace fs = std::filesystem;

namespace {

class DeveloperToolsTest : public enginetest::WorldFixture {
 protected:
  CreativeBuild* MakeBuild(bool hideUI) {
    engine::GameObject* go = Make("CreativeBuild");
    // The object stays inactive while the flag is set, so the component wakes with the final value
    // and not with its default.
    go->SetActive(false);
    auto* build = go->AddComponent<CreativeBuild>();
    build->isHideUIOutside = hideUI;
    go->SetActive(true);
    return build;
  }
  // Colour is fixed and alpha alone varies, because hiding works on alpha and the tests compare
  // nothing else of an image.
  engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, float alpha) {
    auto* image = Make(name, parent)->AddComponent<engine::Image>();
    image->SetColor({1, 1, 1, alpha});
    return image;
  }
};

// ---------------------------------------------------------------- hide-HUD button

class HideButtonTest : public DeveloperToolsTest {
 protected:
  void SetUp() override {
    DeveloperToolsTest::SetUp();
    // Made before the button, which looks at the hide flag on its first frame.
    build = MakeBuild(true);
    hud = Make("HUD");
    // Creation order matters: under this root the images are number 0 Backdrop, 1 Icon and 2
    // Frame, and the recorded keys are built from these numbers.
    translucent = MakeImage("Backdrop", hud, 0.5f);
    opaque = MakeImage("Icon", hud, 1.0f);
    // The panel is closed so that its image is found only by a search that includes inactive
    // objects.
    engine::GameObject* closedPanel = Make("ClosedPanel", hud);
    closedPanel->SetActive(false);
    insideClosed = MakeImage("Frame", closedPanel, 0.3f);
    label = Make("Label", hud)->AddComponent<engine::Text>();
    engine::GameObject* bars = Make("Bars");
    barImage = MakeImage("Bar", bars, 0.25f);

    // The arrow and both jump buttons lie outside the root objects, so they can be changed only
    // through their own references.
    arrow = Make("AimArrow")->AddComponent<engine::Image>();
    jump = Make("Jump");
    hiddenJump = Make("HiddenJump");
    hiddenJump->SetActive(false);

    engine::GameObject* go = Make("InvisibleButton");
    button = go->AddComponent<InvisibleButtonOutside>();
    // The position in this list is the first number of a record key: 0 for the HUD, 1 for the
    // bars.
    button->rootObjects = {hud, bars};
    button->skill_arrow = arrow;
    button->jumpButton = jump;
    button->i_jumpButton = hiddenJump;
    // Lets the button take its first-frame decision. The build asks for a hidden HUD, so the
    // button stays active, but nothing is hidden until it is pressed.
    Step();
  }

  void ExpectHidden() {
    for (engine::Image* image : {translucent, opaque, insideClosed, barImage}) EXPECT_EQ(image->GetColor().a, 0.0f);
    EXPECT_FALSE(label->IsEnabled());
    EXPECT_FALSE(arrow->IsEnabled());
    EXPECT_FALSE(jump->ActiveSelf());
    EXPECT_TRUE(hiddenJump->ActiveSelf());
    EXPECT_TRUE(button->isOn);
    EXPECT_TRUE(build->isHideUIOutside);
  }
  void ExpectShown() {
    EXPECT_FLOAT_EQ(translucent->GetColor().a, 0.5f);
    // The opaque image has no entry in the record, so this also checks that restoring falls back
    // to 1.
    EXPECT_FLOAT_EQ(opaque->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(insideClosed->GetColor().a, 0.3f);
    EXPECT_FLOAT_EQ(barImage->GetColor().a, 0.25f);
    EXPECT_TRUE(label->IsEnabled());
    EXPECT_TRUE(arrow->IsEnabled());
    EXPECT_TRUE(jump->ActiveSelf());
    EXPECT_FALSE(hiddenJump->ActiveSelf());
    EXPECT_FALSE(button->isOn);
    EXPECT_FALSE(build->isHideUIOutside);
  }

  CreativeBuild* build = nullptr;
  engine::GameObject* hud = nullptr;
  engine::Image* translucent = nullptr;
  engine::Image* opaque = nullptr;
  engine::Image* insideClosed = nullptr;
  engine::Image* barImage = nullptr;
  engine::Text* label = nullptr;
  engine::Image* arrow = nullptr;
  engine::GameObject* jump = nullptr;
  engine::GameObject* hiddenJump = nullptr;
  InvisibleButtonOutside* button = nullptr;
};

TEST_F(HideButtonTest, HidesThenRestoresEachAlphaToWhatItWas) {
  button->ButtonPress();
  ExpectHidden();
  // Only non-opaque images are recorded, keyed by root and image order (inactive ones count).
  EXPECT_EQ(button->originAlpha, (std::map<std::string, float>{{"0 0", 0.5f}, {"0 2", 0.3f}, {"1 0", 0.25f}}));

  button->ButtonPress();
  ExpectShown();

  // Later presses reuse the first record: hiding again does not record the zeros.
  button->ButtonPress();
  // The images have been at alpha 0 once already. A second recording taken at the wrong moment
  // would make the next restore leave them invisible.
  ExpectHidden();
  button->ButtonPress();
  ExpectShown();
}

TEST_F(HideButtonTest, RecordKeysStayWithTheirImagesWhenAPanelOpensWhileHidden) {
  button->ButtonPress();
  // Opens the closed panel between hiding and restoring. If inactive images were not counted, the
  // Frame would join the count only now and would have no recorded alpha to return to.
  insideClosed->GetGameObject().GetTransform().GetParent()->GetGameObject().SetActive(true);
  button->ButtonPress();
  ExpectShown();
}

TEST_F(HideButtonTest, FirstPressWithoutTheHideFlagRecordsNothingAndRestoresOpaque) {
  // Cleared after the first frame, so the button is already past its check and remains usable.
  build->isHideUIOutside = false;
  button->ButtonPress();
  EXPECT_TRUE(button->originAlpha.empty());
  // The first press is used up even though it recorded nothing, which is what keeps the second one
  // from recording.
  EXPECT_FALSE(button->isFirstPress);
  EXPECT_EQ(translucent->GetColor().a, 0.0f);
  EXPECT_TRUE(build->isHideUIOutside);

  // The second press must not take the hidden zeros as the originals.
  button->ButtonPress();
  EXPECT_TRUE(button->originAlpha.empty());
  // The backdrop was 0.5 before, but without a record it comes back fully opaque. The original
  // alpha is lost on this path.
  EXPECT_FLOAT_EQ(translucent->GetColor().a, 1.0f);
  EXPECT_FLOAT_EQ(barImage->GetColor().a, 1.0f);
}

TEST_F(DeveloperToolsTest, HideButtonExistsOnlyWhenTheBuildStartsWithTheHudHidden) {
  struct Case {
    bool hasBuild;
    bool hideUI;
    bool active;
  };
  // The third row has no build at all, so its hide value has no effect: a missing build counts the
  // same as one that does not hide the HUD.
  for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "build " << c.hasBuild << " hide " << c.hideUI);
    CreativeBuild* build = c.hasBuild ? MakeBuild(c.hideUI) : nullptr;
    engine::GameObject* go = Make("InvisibleButton");
    go->AddComponent<InvisibleButtonOutside>();
    EXPECT_TRUE(go->ActiveSelf());  // decided on the first frame, not at creation
    Step();
    EXPECT_EQ(go->ActiveSelf(), c.active);
    // Destroyed at once, together with the build below, so the next row cannot find leftovers from
    // this one.
    engine::DestroyImmediate(go);
    if (build) engine::DestroyImmediate(&build->GetGameObject());
  }
}

// ---------------------------------------------------------------- debug-table opener

TEST_F(DeveloperToolsTest, CheatOpenerRemovesItselfAndNeverOpensInThisBuild) {
  // The permission isCanCheatTable is left at its default here; the next test sets it.
  MakeBuild(false);
  engine::GameObject* menu = Make("CheatMenu");
  menu->SetActive(false);
  engine::GameObject* go = Make("CheatOpen");
  auto* opener = go->AddComponent<CheatOpen>();
  opener->cheat_menu = menu;
  Step();
  EXPECT_FALSE(go->ActiveSelf());

  // Called directly although the opener's object is now inactive. The menu stays closed, so hiding
  // the opener is not the sole barrier.
  opener->OpenCheat();
  EXPECT_FALSE(menu->ActiveSelf());

  // Opened past the opener, to show that closing works without the permission.
  menu->SetActive(true);
  opener->CloseCheat();
  EXPECT_FALSE(menu->ActiveSelf());
}

TEST_F(DeveloperToolsTest, CheatOpenerWorksBehindThePermission) {
  CreativeBuild* build = MakeBuild(false);
  // Set before the first frame, when the opener decides whether to remain.
  build->isCanCheatTable = true;
  engine::GameObject* menu = Make("CheatMenu");
  menu->SetActive(false);
  engine::GameObject* go = Make("CheatOpen");
  auto* opener = go->AddComponent<CheatOpen>();
  opener->cheat_menu = menu;
  Step();
  EXPECT_TRUE(go->ActiveSelf());
  opener->OpenCheat();
  EXPECT_TRUE(menu->ActiveSelf());
}

// ---------------------------------------------------------------- debug table

class CheatMenuTest : public DeveloperToolsTest {
 protected:
  // Wires a debug table to a wallet, a player and a weapon with known values. No frame is run, so
  // the operations act on exactly what is written here.
  void SetUp() override {
    DeveloperToolsTest::SetUp();
    build = MakeBuild(false);
    wallet = Make("Wallet")->AddComponent<PlayerGoldManager>();
    // This and the values below are the starting points that the number table compares against
    // after bad input.
    wallet->current_gold = 50;
    player = Make("Player")->AddComponent<PlayerCharacter>();
    player->_levelCurrent = 3;
    player->_expCurrent = 40;
    player->_statPointAvailable = 2;
    weapon = Make("Cutlass")->AddComponent<WeaponObjectPart>();
    // The experience is not 0, so the reset that comes with a mastery change can be seen.
    weapon->RewriteWeaponMasteryLevelExp(4, 77);
    menu = Make("Cheats")->AddComponent<CheatMenu>();
    menu->playerGoldManager = wallet;
    menu->player = player;
    menu->selectedSlotWeapon = weapon;
    menu->gold_input = Input("Gold");
    menu->player_level_input = Input("Level");
    menu->player_exp_input = Input("Exp");
    menu->player_weapon_mastery_input = Input("Mastery");
    menu->player_stat_point_input = Input("StatPoints");
    menu->no_reward_ads = Switch("NoRewardAds");
    menu->no_cd = Switch("NoCD");
    menu->no_mana = Switch("NoMana");
    menu->visual_search = Switch("VisualSearch");
    menu->unlock_teleport = Switch("Teleport");
  }
  engine::InputField* Input(const std::string& name) { return Make(name)->AddComponent<engine::InputField>(); }
  engine::Toggle* Switch(const std::string& name) { return Make(name)->AddComponent<engine::Toggle>(); }

  CreativeBuild* build = nullptr;
  PlayerGoldManager* wallet = nullptr;
  PlayerCharacter* player = nullptr;
  WeaponObjectPart* weapon = nullptr;
  CheatMenu* menu = nullptr;
};

TEST_F(CheatMenuTest, NumberOperationsWriteGoodIntegersAndIgnoreTheRest) {
  using Operation = void (*)(CheatMenu&);
  // One row holds a field, its operation and the number it writes. The lambdas capture nothing, so
  // they convert to plain function pointers.
  struct Case {
    const char* name;
    engine::InputField* input;
    Operation operation;
    int* value;  // what the operation writes
    int before;
  };
  const std::vector<Case> cases = {
      {"gold", menu->gold_input.Get(), [](CheatMenu& m) { m.ChangeGold(); }, &wallet->current_gold, 50},
      {"level", menu->player_level_input.Get(), [](CheatMenu& m) { m.ChangeLevel(); }, &player->_levelCurrent, 3},
      {"exp", menu->player_exp_input.Get(), [](CheatMenu& m) { m.ChangeExp(); }, &player->_expCurrent, 40},
      {"stat points", menu->player_stat_point_input.Get(), [](CheatMenu& m) { m.ChangeStatPoints(); },
       &player->_statPointAvailable, 2},
      {"mastery", menu->player_weapon_mastery_input.Get(), [](CheatMenu& m) { m.ChangeWeaponMastery(); },
       &weapon->_weaponMasteryLevelCurrent, 4},
  };
  // These cover empty text, no digits, a tail after the digits, a fraction and a number too large
  // for an int. A parser that stops at the first bad character would read "12x" as 12 and "1.5" as
  // 1, so the whole text has to be consumed.
  const std::vector<std::string> badInputs{"", "abc", "12x", "1.5", "99999999999"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& bad : badInputs) {
      c.input->SetText(bad);
      c.operation(*menu);
      EXPECT_EQ(*c.value, c.before) << "input '" << bad << "'";
    }
    // A negative number is a good integer and is written as it stands. The table applies no range,
    // not even for mastery, which is brought into range when a save is loaded.
    c.input->SetText("-7");
    c.operation(*menu);
    EXPECT_EQ(*c.value, -7);
    c.input->SetText("1234567");
    c.operation(*menu);
    EXPECT_EQ(*c.value, 1234567);
  }
  // The wallet takes the number outright, beyond its play-time bound too.
  menu->gold_input->SetText("2000000000");
  // Two thousand million still fits a 32-bit int, whose limit is 2147483647, so this is a test of
  // the wallet's bound and not of the parser.
  menu->ChangeGold();
  EXPECT_EQ(wallet->current_gold, 2000000000);
}

TEST_F(CheatMenuTest, WeaponMasteryResetsExperienceAndNeedsASelectedSlot) {
  // The weapon starts at level 4 with experience 77. The operation replaces both, since experience
  // earned towards the old level has no meaning for the new one.
  menu->player_weapon_mastery_input->SetText("9");
  menu->ChangeWeaponMastery();
  EXPECT_EQ(weapon->_weaponMasteryLevelCurrent, 9);
  EXPECT_EQ(weapon->_weaponExpCurrent, 0);

  // Gives the weapon experience again, so an unwanted reset would show in the last check as well
  // as an unwanted level.
  weapon->RewriteWeaponMasteryLevelExp(9, 5);
  menu->selectedSlotWeapon = nullptr;
  menu->player_weapon_mastery_input->SetText("2");
  menu->ChangeWeaponMastery();
  EXPECT_EQ(weapon->_weaponMasteryLevelCurrent, 9);
  EXPECT_EQ(weapon->_weaponExpCurrent, 5);
}

TEST_F(CheatMenuTest, SwitchesSetTheirFlagBothWays) {
  using Operation = void (*)(CheatMenu&);
  // Pairs a toggle with its operation and the one flag on the build that it must control.
  struct Case {
    const char* name;
    engine::Toggle* toggle;
    Operation operation;
    bool* flag;
  };
  const std::vector<Case> cases = {
      {"no reward ads", menu->no_reward_ads.Get(), [](CheatMenu& m) { m.ToggleNoRewardAds(); }, &build->isNoadsReward},
      {"no cooldown", menu->no_cd.Get(), [](CheatMenu& m) { m.ToggleNoCD(); }, &build->isNoCooldown},
      {"no mana", menu->no_mana.Get(), [](CheatMenu& m) { m.ToggleNoMana(); }, &build->isNoMana},
      {"visual search", menu->visual_search.Get(), [](CheatMenu& m) { m.ToggleVisualSearch(); },
       &build->isVisualSearchRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // On, off and on again covers a change in both directions whatever the flag was at the start.
    for (bool on : {true, false, true}) {
      // The state is set on the control first and the operation then copies it. The operation must
      // not simply flip the flag, or the two could drift apart.
      c.toggle->SetIsOn(on);
      c.operation(*menu);
      EXPECT_EQ(*c.flag, on);
    }
  }
  // Each switch touches only its own flag.
  build->isNoadsReward = build->isNoCooldown = build->isNoMana = build->isVisualSearchRange = false;
  // All four flags were just cleared, so a single switch turned on must leave exactly one of them
  // true.
  menu->no_mana->SetIsOn(true);
  menu->ToggleNoMana();
  EXPECT_TRUE(build->isNoMana);
  EXPECT_FALSE(build->isNoadsReward || build->isNoCooldown || build->isVisualSearchRange);
}

TEST_F(CheatMenuTest, TeleportSwitchUnlocksEveryIslandAndOffChangesNothing) {
  auto* locations = Make("Locations")->AddComponent<AllLocations>();
  std::vector<IslandDetector*> islands;
  for (int i = 0; i < 3; ++i) {
    islands.push_back(Make("Island" + std::to_string(i))->AddComponent<IslandDetector>());
    locations->island_collider_detectors.emplace_back(islands.back());
  }
  // One island is unlocked beforehand, so the first off switch can show that it does not lock
  // anything.
  islands[1]->isUnlocked = true;
  menu->allLocations = locations;

  menu->unlock_teleport->SetIsOn(false);
  menu->ToggleAllTeleport();
  EXPECT_FALSE(islands[0]->isUnlocked);
  EXPECT_TRUE(islands[1]->isUnlocked);
  EXPECT_FALSE(islands[2]->isUnlocked);

  menu->unlock_teleport->SetIsOn(true);
  menu->ToggleAllTeleport();
  for (IslandDetector* island : islands) EXPECT_TRUE(island->isUnlocked);

  // Off after on must leave the islands open: unlocking through the table cannot be taken back by
  // the same switch.
  menu->unlock_teleport->SetIsOn(false);
  menu->ToggleAllTeleport();
  for (IslandDetector* island : islands) EXPECT_TRUE(island->isUnlocked);
}

// Runs no frame on purpose. The build does not hide the HUD, so the button would switch itself off
// on its first frame.
TEST_F(CheatMenuTest, HideUiPressesTheHideButton) {
  engine::GameObject* hud = Make("HUD");
  engine::Image* image = MakeImage("Icon", hud, 1.0f);
  auto* button = Make("InvisibleButton")->AddComponent<InvisibleButtonOutside>();
  // The arrow and the jump buttons are left unset, so the press also has to cope with those
  // references missing.
  button->rootObjects = {hud};
  menu->invisibleButton = button;
  menu->ToggleHideUI();
  EXPECT_EQ(image->GetColor().a, 0.0f);
  EXPECT_TRUE(button->isOn);
  menu->ToggleHideUI();
  // Nothing was recorded on the first press, since the flag was off. The image was opaque, so the
  // fallback of 1 equals its original alpha.
  EXPECT_EQ(image->GetColor().a, 1.0f);
  EXPECT_FALSE(button->isOn);
}

TEST_F(CheatMenuTest, MissingReferencesWarnAndChangeNothing) {
  engine::LogCapture log;
  // Each missing reference must be named in the log, so that whoever set up the scene can tell
  // which field is empty.
  menu->playerGoldManager = nullptr;
  menu->gold_input->SetText("10");
  menu->ChangeGold();
  EXPECT_TRUE(log.Contains("playerGoldManager"));
  menu->unlock_teleport = nullptr;
  menu->ToggleAllTeleport();
  EXPECT_TRUE(log.Contains("unlock_teleport"));
  // SetUp does not assign invisibleButton, so nothing has to be cleared for this case.
  menu->ToggleHideUI();
  EXPECT_TRUE(log.Contains("invisibleButton"));
  EXPECT_EQ(wallet->current_gold, 50);
}

// ---------------------------------------------------------------- screenshot camera

struct PngHeader {
  // The defaults match no valid picture, so a file that is too short fails the comparisons instead
  // of passing by chance.
  bool signatureOk = false;
  std::string firstChunk;
  uint32_t width = 0;
  uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;
  std::array<int, 3> firstPixel{-1, -1, -1};  // top-left, decoded
};

// Reads the most significant byte first, as PNG stores its numbers: bytes 0, 0, 0, 64 give 64.
// Each byte is widened to unsigned before the shift, because a byte of 128 or more shifted by 24
// would not fit a signed int. The caller must make sure that four bytes are available.
uint32_t BigEndian32(const std::vector<unsigned char>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | uint32_t{b[at + 3]};
}

PngHeader ReadPngHeader(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PngHeader h;
  // 33 bytes are the 8 of the signature plus a complete IHDR chunk: 4 length, 4 type, 13 data and
  // 4 checksum. With that many present, all the fixed offsets below are in range.
  if (bytes.size() < 33) return h;
  const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  h.signatureOk = std::equal(signature.begin(), signature.end(), bytes.begin());
  // The chunk type follows the signature and the 4-byte length, at bytes 12 to 15. The chunk's
  // data begins at 16 with the width.
  h.firstChunk.assign(bytes.begin() + 12, bytes.begin() + 16);
  h.width = BigEndian32(bytes, 16);
  h.height = BigEndian32(bytes, 20);
  h.bitDepth = bytes[24];
  h.colourType = bytes[25];
  // The pixel is filled only if the whole picture decodes. Otherwise it keeps -1, which no real
  // channel can have.
  if (engine::Result<engine::DecodedImage> image = engine::PngDecoder::Decode(bytes.data(), bytes.size())) {
    h.firstPixel = {image->rgba[0], image->rgba[1], image->rgba[2]};
  }
  return h;
}

class ScreenshotTest : public DeveloperToolsTest {
 protected:
  void SetUp() override {
    DeveloperToolsTest::SetUp();
    // Named after the running test, so screenshot tests executed side by side do not write into
    // each other's folder.
    folder = fs::temp_directory_path() /
             ("devtools-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removes what an interrupted earlier run may have left, since an old picture would make the
    // checks for a missing file fail.
    fs::remove_all(folder);
    dataFolder = folder / "data";  // not there yet: the routine makes it
    // Redirects the data folder before any key is pressed, so the pictures land in the temporary
    // folder.
    engine::AppPaths::SetDataFolder(dataFolder.string());

    camera = Make("TopDown")->AddComponent<engine::Camera>();
    // A plain red background gives the first pixel a known value without any scene content.
    camera->backgroundColor = engine::Color(1, 0, 0, 1);
    shooter = Make("DevCamera")->AddComponent<TopdownCamera>();
    shooter->topDownCamera = camera;
    // Far smaller than the default, where 7680 x 4320 pixels at 4 bytes each take about 133 MB.
    // Width and height differ, so a swap would be noticed.
    shooter->superResolutionWidth = 64;
    shooter->superResolutionHeight = 48;
    Step();
  }
  void TearDown() override {
    // The world goes first, so none of its components can still be writing when the folder is
    // deleted.
    DeveloperToolsTest::TearDown();
    engine::AppPaths::SetDataFolder("");
    fs::remove_all(folder);
  }
  // One frame sees the key go down and the next sees it released, so a call stands for a single
  // complete press.
  void PressP() {
    engine::InputDriver input(*world);
    input.KeyDown(engine::KeyCode::P);
    Step();
    input.KeyUp(engine::KeyCode::P);
    Step();
  }

  fs::path folder;
  fs::path dataFolder;
  engine::Camera* camera = nullptr;
  TopdownCamera* shooter = nullptr;
};

TEST_F(ScreenshotTest, DefaultsAreTheFullSizeFileName) {
  // Built outside the world, because SetUp has already replaced the sizes on the fixture's own
  // component.
  TopdownCamera fresh;
  EXPECT_EQ(fresh.screenshotFileName, "TopDownScreenshot.png");
  EXPECT_EQ(fresh.superResolutionWidth, 7680);
  EXPECT_EQ(fresh.superResolutionHeight, 4320);
}

TEST_F(ScreenshotTest, KeyPWritesThePngIntoTheDataFolderAndLogsThePath) {
  const fs::path file = dataFolder / "TopDownScreenshot.png";
  // Frames alone must not take a picture. This also shows that the file found later comes from the
  // key press.
  Steps(3);
  EXPECT_FALSE(fs::exists(file));  // nothing without the key

  // Captures from Info upwards, because the message about the saved file is not a warning.
  engine::LogCapture log(engine::LogLevel::Info);
  PressP();
  // Stops here if there is no file, as the header checks below would add only misleading failures.
  ASSERT_TRUE(fs::exists(file));
  const PngHeader png = ReadPngHeader(file);
  EXPECT_TRUE(png.signatureOk);
  EXPECT_EQ(png.firstChunk, "IHDR");
  EXPECT_EQ(png.width, 64u);
  EXPECT_EQ(png.height, 48u);
  EXPECT_EQ(png.bitDepth, 8);
  EXPECT_EQ(png.colourType, 2);                                // RGB
  EXPECT_EQ(png.firstPixel, (std::array<int, 3>{255, 0, 0}));  // what the camera drew: its clear colour
  EXPECT_EQ(shooter->ScreenshotPath(), file.string());
  EXPECT_TRUE(log.Contains("Screenshot saved to: " + file.string(), engine::LogLevel::Info));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  // The camera goes back to drawing where it drew before.
  EXPECT_EQ(camera->targetTexture, nullptr);
}

TEST_F(ScreenshotTest, AWriteFailureIsAnErrorWithThePathAndNotReportedAsSaved) {
  shooter->screenshotFileName = "Blocked.png";
  const fs::path file = dataFolder / "Blocked.png";
  // This also creates the data folder itself, so the write fails because the name is taken and not
  // because the folder is absent.
  fs::create_directories(file);  // a folder where the file should go

  engine::LogCapture log(engine::LogLevel::Info);
  PressP();
  EXPECT_TRUE(log.Contains(file.string(), engine::LogLevel::Error));
  // The success message has to depend on the result of the write, not on having reached the end of
  // the routine.
  EXPECT_FALSE(log.Contains("Screenshot saved to:", engine::LogLevel::Info));
}

TEST_F(ScreenshotTest, WithoutACameraThereIsAWarningAndNoFile) {
  shooter->topDownCamera = nullptr;
  engine::LogCapture log;
  PressP();
  EXPECT_TRUE(log.Contains("topDownCamera"));
  // Checked along with the warning, because an empty or partial picture would be worse than none.
  EXPECT_FALSE(fs::exists(dataFolder / "TopDownScreenshot.png"));
}

// ---------------------------------------------------------------- registration

TEST_F(DeveloperToolsTest, ContentCanNameEveryToolItsFieldsAndItsOperations) {
  // A registry of its own, filled here, so the result does not depend on what other tests
  // registered.
  engine::TypeRegistry registry;
  engine::RegisterCoreTypes(registry);
  RegisterGameTypes(registry);
  for (const char* name : {"InvisibleButtonOutside", "CheatOpen", "CheatMenu", "TopdownCamera", "DashMovestick",
                           "JumpMovestick", "KeyboardBoatMove", "KeyboardMovestick"}) {
    EXPECT_NE(registry.Find(name), nullptr) << name;
  }

  const engine::TypeInfo* cameraType = registry.Find("TopdownCamera");
  ASSERT_NE(cameraType, nullptr);
  auto* shooter = Make("DevCamera")->AddComponent<TopdownCamera>();
  engine::LoadContext ctx(registry, "test");
  const engine::Json fields = {
      {"screenshotFileName", "Map.png"}, {"superResolutionWidth", 320}, {"superResolutionHeight", 200}};
  // Reads the fields through the type's description, as loading content does. The keys must match
  // the registered field names, and the new values replace the defaults.
  ASSERT_TRUE(cameraType->ReadFields(shooter, fields, ctx));
  EXPECT_EQ(shooter->screenshotFileName, "Map.png");
  EXPECT_EQ(shooter->superResolutionWidth, 320);
  EXPECT_EQ(shooter->superResolutionHeight, 200);

  // A control of the table calls its operation by name.
  const engine::TypeInfo* menuType = registry.Find("CheatMenu");
  ASSERT_NE(menuType, nullptr);
  auto* menu = Make("Cheats")->AddComponent<CheatMenu>();
  auto* wallet = Make("Wallet")->AddComponent<PlayerGoldManager>();
  menu->playerGoldManager = wallet;
  menu->gold_input = Make("Gold")->AddComponent<engine::InputField>();
  menu->gold_input->SetText("321");
  std::string error;
  // The operation takes no argument, hence the null. Called means that the name was found and run,
  // and the wallet below proves that it reached this object.
  EXPECT_EQ(menuType->Invoke(*menu, "ChangeGold", nullptr, error), engine::InvokeResult::Called) << error;
  EXPECT_EQ(wallet->current_gold, 321);
  // These are looked up but not run, because most of the references they would need are unset on
  // this menu.
  for (const char* operation :
       {"ChangeLevel", "ChangeExp", "ChangeStatPoints", "ChangeWeaponMastery", "ToggleNoRewardAds", "ToggleNoCD",
        "ToggleNoMana", "ToggleVisualSearch", "ToggleHideUI", "ToggleAllTeleport"}) {
    EXPECT_NE(menuType->FindOperation(operation), nullptr) << operation;
  }
  EXPECT_NE(registry.Find("InvisibleButtonOutside")->FindOperation("ButtonPress"), nullptr);
  EXPECT_NE(registry.Find("CheatOpen")->FindOperation("OpenCheat"), nullptr);
  EXPECT_NE(registry.Find("CheatOpen")->FindOperation("CloseCheat"), nullptr);
}

}  // namespace
