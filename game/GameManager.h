// The play state that outlives a scene: mode, pack, page and level, the board
// size and its geometry on screen, the time-attack clock values, the level
// locks of the current pack, and small services several screens share (hints,
// score and achievement reports, the review prompt, sharing, the connect
// sound, the background effect).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "CommonSrc3/_common/BroadcastMessageManager.h"
#include "CommonSrc3/_common/util/Singleton.h"
#include "engine/Types.h"
#include "engine/platform/Ref.h"
#include "puzzle/CellPos.h"

namespace qz {
class Node;
}
class toastMgr;

class GameManager : public qz::Ref, public Singleton<GameManager>, public BroadcastMessageReceiver {
  public:
    // Registers with the message bus and runs init().
    GameManager();
    ~GameManager() override;

    // Loads the common sprite sheet. Always true.
    bool init();
    // The reset before the main menu is first shown.
    void init2();

    // Where the board's centre goes: the middle of the window upright, the
    // middle of its left square in a landscape window (the screens' labels
    // and buttons stand in a column to its right).
    void setGameBoardPos();
    // Board size n and the geometry that follows from it and the window width.
    void setCellSize(int n);
    // The board's place and cell geometry for the window as it is now (after
    // a turn between portrait and landscape), the board size and the clocks
    // of the play state left as they are.
    void relayoutBoard();
    // Whether the window is laid out across (wider than tall).
    bool isLandscape() const;
    // Centre of a cell in the board layer's coordinates, whole pixels.
    qz::Vec2 getScreenPos(TCELLPOS pos) const;
    // The cell under a point of the game scene; -1 for a coordinate left of or
    // below the grid. Values past N - 1 come back as they are.
    TCELLPOS getCellPos(qz::Vec2 p) const;

    // Fills levelType and lockLimit for pack gameNo from the stored results.
    void makeLevelLock();

    // Adds n hints (n may be negative), sounds the reward for n > 0, saves.
    void addHintCnt(int n);
    // The connect scale: effect 510 + k, the top note 529 from k = 19 on.
    void playConnectWithPitch(int k);
    static int connectEffectId(int k);

    void sendScore(const char* id, long long score);
    void sendAcm(const char* id, int current, int goal);
    // Calls done (if set) with whether the player is signed in to the game
    // services, signing in first when needed.
    void connectGameCenter(std::function<void(bool)> done);
    void sendGGTrakerInfo(const char* screen);
    // Counts a level clear towards the review prompt and shows the prompt when
    // due; true when it was shown.
    bool reviewRequest();
    void realShare(std::string imagePath, std::string text);
    // The share text: title, the player's text (or the default one) and the
    // configured store links.
    static std::string composeShareMessage(const std::string& title, std::string text);
    void recreateBackEffect();
    // Whether the background drifts (on by default). Off, it stands still
    // where it is, and a still screen then draws nothing at all; the
    // reduced-motion setting turns it off. Holds for an effect made later too.
    void setBackgroundMotion(bool on);
    bool isBackgroundMotion() const { return backgroundMotion; }
    void onBroadcastMessageCallback(int id, BroadcastParams& params) override;

    // The window size the geometry uses; a zero size (the default) means the
    // director's. Tests and tools set it to work without a window.
    void setWindowSize(qz::Size size) { windowSize = size; }
    qz::Size getWindowSize() const;
    // Where effects go; empty means the sound manager. Tests listen here.
    void setEffectPlayer(std::function<void(int)> player) { effectPlayer = std::move(player); }

    static constexpr int kNoLockLimit = 500;
    static constexpr int kReviewEvery = 15;

    bool ready = false;
    qz::Node* backEffect = nullptr;
    bool backgroundMotion = true;
    // The toast service; the popups (a layer above) make it and the
    // application hands it in at launch. Not owned.
    toastMgr* toast = nullptr;
    int gameMode = 0;  // 0 regular play, 1 time attack, 2 the daily puzzle
    // The daily level in play: its date and the player's today when it was
    // opened (days since 1970), and its level row.
    struct DailyPlay {
        int32_t day = 0;
        int32_t openedOn = 0;
        std::string data;
        std::string data2;
    };
    DailyPlay daily;
    double reserveTime = 20.0;
    double boardTime = 1.0;
    int lineWidth = 2;
    int cellCount = 4;
    float cellPitch = 0.0f;
    float cellSize = 0.0f;
    float boardOffsetX = 0.0f;
    float boardOffsetY = 0.0f;
    int colorStep = 1;
    float boardCenterX = 0.0f;
    float boardCenterY = 0.0f;
    int gameNo = 0;  // pack, or the time-attack index in time attack
    int pageNo = 0;
    int levelNo = 0;  // in time attack: boards solved in the run
    bool newPerfect = false;
    int lockLimit = 0;  // first unsolved position of a must-solve pack, else 500

  private:
    void playEffect(int id);

    qz::Size windowSize;
    std::function<void(int)> effectPlayer;
};
