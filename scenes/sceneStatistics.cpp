/*
 * Builds the whole screen once, in init(), from a single statistics snapshot, and has no code that
 * refreshes it later. A running y moves down by one pitch before each new line; the pack and
 * time-attack blocks continue below the size list, or restart at the top of the right half in a
 * landscape window. Apart from the title and the back button, text goes through addLine, which
 * attaches the label and records it in lines_, so the order of those calls is the order getLines()
 * reports. Going back creates the settings scene and fades to it.
 */
#include "scenes/sceneStatistics.h"

#include <cmath>
#include <string>

#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/Director.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "game/PlayStatistics.h"
#include "game/catalog/GameInfo.h"
#include "puzzle/LevelCodec.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/LocalizedText.h"
#include "scenes/sceneSetting.h"

namespace {

constexpr const char* kFont = "HelveticaNeue";
constexpr float kTitleSize = 52.0f;
constexpr float kHeaderSize = 30.0f;
constexpr float kLineSize = 24.0f;
constexpr float kLinePitch = 30.0f;
constexpr float kHeaderPitch = 44.0f;
constexpr float kPackPitch = 36.0f;
constexpr float kMargin = 24.0f;
// The width a pack's name may take in its column.
constexpr float kNameRoom = 156.0f;
constexpr qz::Color3B kTitleColor{197, 170, 40};
constexpr qz::Color3B kHeaderColor{120, 200, 255};
constexpr qz::Color3B kLineColor{210, 210, 210};

std::string number(long long n) {
    return std::to_string(n);
}

// Drops the unfinished minute and lets hours grow past 24 instead of turning them into days. 3900
// seconds are 65 minutes, which gives "1" and "05"; 59 seconds give "0" and "00".
std::string playTimeText(double seconds) {
    const long long minutes = static_cast<long long>(std::floor(seconds / 60.0));
    const long long hours = minutes / 60;
    const std::string mm = (minutes % 60 < 10 ? "0" : "") + number(minutes % 60);
    return localizedFill("stats_hours", {number(hours), mm});
}

std::string tallyText(const LevelTally& t) {
    return localizedFill("stats_tally", {number(t.solved), number(t.levels), number(t.perfect)});
}

// The short form for the two columns of packs: solved / levels, then the
// perfect count after a star.
std::string shortTallyText(const LevelTally& t) {
    // 12 solved of 100 with 7 perfect reads "12/100", two spaces, the star and 7. No translated
    // words are used, which keeps the text narrow.
    return number(t.solved) + "/" + number(t.levels) + "  \u2605" + number(t.perfect);
}

}  // namespace

qz::Scene* sceneStatistics::createScene() {
    qz::Scene* scene = qz::Scene::create();
    sceneStatistics* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

sceneStatistics* sceneStatistics::create() {
    return qz::createAutoreleased<sceneStatistics>();
}

// The anchor makes x the left edge and y the vertical middle, so a caller that scales the returned
// label down keeps its start in place. The header flag picks the colour only; the size has to be
// passed to match.
qz::Label* sceneStatistics::addLine(const std::string& text, float x, float y, float size, bool header) {
    qz::Label* label = qz::Label::createWithSystemFont(text, kFont, size);
    label->setAnchorPoint({0.0f, 0.5f});
    label->setColor(header ? kHeaderColor : kLineColor);
    label->setPosition(x, y);
    addChild(label, kZ);
    lines_.push_back(label);
    return label;
}

bool sceneStatistics::init() {
    if (!RescaleBaseLayer::init()) {
        return false;
    }
    GameManager* game = GameManager::getInstance();
    game->sendGGTrakerInfo("VRAX:STATISTICS");
    const qz::Size win = game->getWindowSize();
    // The figures below come from this one copy, so they agree with each other, and later play
    // shows only on a newly created screen.
    const PlayStatistics stats = gatherPlayStatistics();

    backItem_ = addCornerBackButton(this, win.height, kZ, [this](qz::Ref* sender) { clickBack(sender); });
    qz::Label* title = qz::Label::createWithSystemFont(localizedText("Statistics"), kFont, kTitleSize);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setColor(kTitleColor);
    title->setPosition(win.width / 2, win.height - 44);
    addChild(title, kZ);

    const float half = win.width / 2;
    float y = win.height - 120;
    addLine(localizedFill("stats_play_time", {playTimeText(stats.playSeconds)}), kMargin, y, kLineSize,
            false);
    y -= kLinePitch;
    addLine(localizedFill("stats_hints_used", {number(stats.hintsUsed)}), kMargin, y, kLineSize, false);
    y -= kLinePitch;
    addLine(localizedFill("stats_why_used", {number(stats.whyUsed)}), kMargin, y, kLineSize, false);
    y -= kLinePitch;
    addLine(localizedFill("stats_daily", {number(stats.dailyStreak), number(stats.dailyBestStreak),
                                          number(stats.dailyDaysPlayed)}),
            kMargin, y, kLineSize, false);
    y -= kLinePitch;
    addLine(localizedFill("stats_all_levels", {tallyText(stats.total)}), kMargin, y, kLineSize, false);

    y -= kHeaderPitch;
    addLine(localizedText("stats_by_size"), kMargin, y, kHeaderSize, true);
    for (const auto& [size, tally] : stats.sizes) {
        // Skipped before y moves, so such an entry leaves no empty row.
        if (size <= 0) {
            continue;
        }
        y -= kLinePitch;
        addLine(number(size) + "x" + number(size), kMargin, y, kLineSize, false);
        // The fixed offset of 90 lines the tallies up under each other, however wide the size text
        // is.
        addLine(tallyText(tally), kMargin + 90, y, kLineSize, false);
    }

    // The packs in two columns; a landscape window puts them and the
    // time-attack bests in its right half, from the top.
    const bool across = GameManager::getInstance()->isLandscape();
    // In landscape the block starts 12 right of the middle. A window 960 wide gives half 480, left
    // 492 and column 240.
    const float left = across ? half + kMargin / 2 : kMargin;
    const float column = across ? half / 2 : half;
    // The extra header pitch is taken off again by the next step, so in landscape this header sits
    // at height - 120, level with the play time line on the left.
    y = across ? win.height - 120 + kHeaderPitch : y;
    y -= kHeaderPitch;
    addLine(localizedText("stats_by_pack"), left, y, kHeaderSize, true);
    // Rounded up, so an odd count puts the extra pack in the first column: 7 packs would split
    // into 4 and 3.
    const int perColumn = (kPackCount + 1) / 2;
    const float top = y;
    for (int pack = 0; pack < kPackCount; ++pack) {
        const float x = pack < perColumn ? left : left + column - kMargin / 2;
        // Rows are counted from top rather than from a running y, because the second column starts
        // again beside the first. The + 1 leaves the header its own place.
        const float rowY = top - kPackPitch * static_cast<float>(pack % perColumn + 1);
        qz::Label* name = addLine(localizedPackName(pack), x, rowY, kLineSize, false);
        // Replaces the line colour that addLine has just set with the pack's own colour from the
        // catalogue.
        name->setColor(qz::Color3B(gGameInfo[pack].color));
        qz::Label* value = addLine(shortTallyText(stats.packs[static_cast<std::size_t>(pack)]),
                                   x + kNameRoom + 8, rowY, kLineSize, false);
        // The longest tallies keep to their column.
        const float room = column - kMargin * 1.5f - kNameRoom - 8;
        // Only shrinks, never enlarges. In an upright window 640 wide, room is 320 - 36 - 156 - 8
        // = 120; a tally in the first column starts at 188 and ends by 308, clear of the second
        // column at 332.
        if (value->getContentSize().width > room) {
            value->setScale(room / value->getContentSize().width);
        }
        const float nameRoom = kNameRoom;
        if (name->getContentSize().width > nameRoom) {
            name->setScale(nameRoom / name->getContentSize().width);
        }
    }
    // The first column is at least as long as the second, so its last row decides where the next
    // block may start.
    y = top - kPackPitch * static_cast<float>(perColumn);

    y -= kHeaderPitch;
    addLine(localizedText("stats_time_attack"), left, y, kHeaderSize, true);
    y -= kLinePitch;
    std::string bests;
    for (int mode = 0; mode < kTimeAttackModes; ++mode) {
        // The mode index counts up from the smallest board size. A best of 0 is printed as 0 here,
        // while the time-attack menu shows a dash.
        const int n = mode + kMinBoardSize;
        if (!bests.empty()) {
            bests += "   ";
        }
        bests +=
            number(n) + "x" + number(n) + ": " + number(stats.timeAttackBest[static_cast<std::size_t>(mode)]);
    }
    qz::Label* line = addLine(bests, left, y, kLineSize, false);
    // Both cases stop 24 short of the window's right edge: the landscape line starts at half + 12,
    // hence half - 36, and the upright one at 24, hence the width less 48.
    const float room = across ? half - kMargin * 1.5f : win.width - 2 * kMargin;
    if (line->getContentSize().width > room) {
        line->setScale(room / line->getContentSize().width);
    }
    return true;
}

// The sender is not used, so the Android back press can pass null. If the settings scene cannot be
// created, this screen stays after the click sound.
void sceneStatistics::clickBack(qz::Ref* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    if (qz::Scene* next = sceneSetting::createScene()) {
        qz::Director::getInstance()->replaceScene(qz::TransitionFade::create(kFadeSeconds, next));
    }
}
