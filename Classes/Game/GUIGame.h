#pragma once

#include <cstdint>
#include <vector>

#include "GUI/BaseGUI.h"

class BaseEntity;
class Circle;
namespace stage {
class Action;
class MoveTo;
}  // namespace stage

// The play screen: a ball that hops at each tap below the top tenth of the
// screen, a column of obstacles in a layer (`world`) that scrolls down as the
// ball climbs, one star between two obstacles that scores a point, the score
// and best-score labels, and the back, sound, pause and resume buttons. A run
// ends when the ball touches an obstacle, or falls off the bottom once it has
// scored: the ball explodes, the screen shakes, the end dialog comes up and,
// every few runs, a full-screen advert. Owned by GUIManager; shown by the
// splash with its backdrop on, so it claims every touch that reaches it.
//
// Ownership: the screen owns the obstacles in `obstacles` (deleted after
// remove()); `world`, `ball`, `star` and the labels are engine nodes held by
// their parents. Main thread only.
class GUIGame : public BaseGUI {
public:
    enum State { kPlaying = 0, kRunOver = 1, kPaused = 2 };
    enum ButtonId { kBtnBack = 1, kBtnSound = 2, kBtnPause = 3, kBtnPlay = 4, kBtnDaily = 5 };

    static constexpr const char* kBackdropPicture = "bgPlay.jpg";
    static constexpr const char* kBallPicture = "blackCircle.png";
    static constexpr const char* kStarPicture = "bubble.png";
    static constexpr const char* kBackPicture = "btnBack.png";
    static constexpr const char* kSoundOnPicture = "btnSoundOn.png";
    static constexpr const char* kSoundOffPicture = "btnSoundOff.png";
    static constexpr const char* kPausePicture = "btnPause.png";
    static constexpr const char* kPlayPicture = "btnPlay.png";
    static constexpr const char* kNewGamePicture = "btnNewGame.png";
    static constexpr const char* kSharePicture = "btnShare1.png";
    static constexpr const char* kExplosionParticles = "Explosion";
    static constexpr const char* kStarParticles = "Test";
    static constexpr float kBallSize = 20;
    static constexpr float kBallStartY = 100;
    static constexpr float kHopSeconds = 0.6f;
    static constexpr float kHopHeight = 45;
    static constexpr float kSinkSeconds = 1.0f;
    static constexpr float kSinkDistance = 200;
    static constexpr float kShakeSeconds = 0.15f;
    static constexpr float kShakeReach = 5;
    static constexpr int kShakeSteps = 5;
    // How far the night sky reaches past each edge of the screen, so the shake never shows its edge.
    static constexpr float kBackdropMargin = 2 * kShakeReach;
    // A touch ending above this fraction of the screen height is in the button bar.
    static constexpr float kButtonBarFraction = 0.9f;
    // The floor, as a fraction of the screen height, that holds the ball until the first point.
    static constexpr float kFloorFraction = 0.15f;
    // Gap between two stacked obstacles, and the star's height over the lower
    // one's top, as fractions of the screen width.
    static constexpr float kGapFraction = 0.25f;
    static constexpr float kStarLiftFraction = 0.1f;
    // An obstacle whose middle is this far (fraction of the width) below the screen is dropped.
    static constexpr float kDropFraction = 0.3f;
    // The HUD's backing strip reaches this far below the lowest HUD element.
    static constexpr float kHudPadding = 6;
    // The backing's colour and opacity, and those of the thin light line along its
    // bottom edge: dark enough that obstacles passing under it never hide the HUD.
    static constexpr stage::Color3B kHudBackingColor{14, 9, 38};
    static constexpr uint8_t kHudBackingOpacity = 240;
    static constexpr stage::Color3B kHudEdgeColor{150, 130, 255};
    static constexpr uint8_t kHudEdgeOpacity = 90;
    static constexpr float kHudEdgeHeight = 1.5f;

    // Enters as a running node and turns the back key on, so the back key works
    // from the start. No layout yet (`ball` null). The creator owns the one reference.
    GUIGame();
    // Removes and deletes the obstacles; drops the hop and shake actions.
    ~GUIGame() override;

    // Logs "INIT GUI LOADING *** ", puts up the night sky and (re)starts the
    // screen's one action: wait 0.1 s, then callBackSplash. Only once the
    // screen has a parent, so the layout comes 0.1 s after the first show.
    void initGUI() override;
    // Builds the layout and starts the first run. Once: later calls do nothing.
    void callBackSplash();

    // The play loop, once a frame from GameClient::update, which stores the
    // time step in game->deltaTime first: floor and fall, scrolling, spawning
    // and dropping obstacles, collisions, the star. Not the engine's scheduled
    // update(float) of the node, which this screen does not schedule; that
    // one stays visible beside it.
    void update();
    using BaseGUI::update;
    // Puts the hidden star a tenth of the width above the top of the obstacle
    // below the newest, and shows it, unless it is visible or already higher.
    void updateStar();

    // The back key: the app quits.
    void keyBackClicked() override;
    // Claims nothing while another screen of the stack covers this one.
    bool onTouchBegan(stage::Touch* touch) override;
    using BaseGUI::onTouchBegan;
    // The buttons first; then a touch that released no button and ends below
    // the button bar while playing is a tap: the ball's actions stop and it
    // hops (click sound).
    void onTouchEnded(stage::Touch* touch) override;
    using BaseGUI::onTouchEnded;
    // Click sound, then: 1 quits, 2 toggles sound, 3 pauses, 4 resumes, 5
    // starts a run on the board of the day.
    void onButtonRelease(int id, stage::Touch* touch) override;
    // The screen stack covers this screen / brings it back on top.
    void disableGUI() override { coveredByStack = true; }
    void enableGUI() override { coveredByStack = false; }

    // The ball hops, while playing (click sound), and the run's record notes
    // it. While a replay plays back, only its own input (`fromReplay`) counts.
    void hopBall(bool fromReplay = false);
    // The resume button's work, while paused: playing again, the button hidden.
    void resume(bool fromReplay = false);
    // A new run on today's board (not while a replay plays back).
    void playDaily();

    // The tap's hook, called before the hop; it does nothing, and is kept as
    // part of the screen's published interface.
    void move() {}
    // While playing: shows the resume button, pauses, stops the ball's actions.
    // While a replay plays back, only its own pause (`fromReplay`) counts.
    void onPause(bool fromReplay = false);
    // The score label; a score over the best raises and stores the best at once.
    void updateScore();
    // A burst of "particles/<name>.plist" at (x, y) in `world`, without additive blending.
    void playParticle(float x, float y, const char* name);
    // Starts the end-of-run shake: kShakeSteps legs to random offsets, then back to (0, 0).
    void effectMove();
    void finishEffectMove();
    // Ends the run: explosion, shake, best score, sound, dialog, advert cadence.
    void endGame();
    // Starts a run: score 0, the ball back at its start, two rings, the star.
    void newGame();
    // Empties the screen stack. Nothing in the game calls it; kept as part of
    // the screen's published interface.
    static void callbackCompleteEndGame();

    // Whether the screen stack covers this screen.
    bool isCovered() const { return coveredByStack; }
    // The best the run plays against: the day's on a board of the day, a
    // played-back run's own, else the player's; the HUD's best label shows it.
    int bestOfRun() const;
    // Whether this run is a record played back.
    bool isPlaybackRun() const { return runIsPlayback; }
    // The bottom of the HUD's backing strip, in screen units; 0 before the layout.
    float getHudBottom() const { return hudBottom; }
    // Places the score, the best and the buttons inside the safe area so that
    // none overlaps another (the labels shrink or stack when they must), the
    // resume button in the middle, and the backing strip under them.
    void layOutHud();
    // The first-run hint is due at the next run: a new install, or three runs
    // in a row at 0 since it last showed; never once a run has scored.
    static bool isHintDue();
    // Whether the hint shows in this run.
    bool isHintShown() const { return hintRing != nullptr; }
    // After this many runs in a row at 0 the hint shows again.
    static constexpr int kHintEveryZeroRuns = 3;
    // The window changed shape or safe area: the sky, the HUD and the column
    // are fitted to the new visible size. A run being played on a handheld
    // screen turned sideways pauses.
    void onScreenResized();

    int gameState = kPlaying;
    // Behind everything: the night sky, kBackdropMargin larger than the screen.
    Image* backdrop = nullptr;
    Image* ball = nullptr;
    std::vector<BaseEntity*> obstacles;  // owned, oldest (lowest) first
    Image* star = nullptr;
    int shakeCount = 0;
    int runsSinceAd = 0;
    stage::Node* world = nullptr;
    LabelBM* lbScore = nullptr;
    LabelBM* lbHigh = nullptr;
    BaseButton* btnBack = nullptr;
    BaseButton* btnSound = nullptr;
    BaseButton* btnPause = nullptr;
    BaseButton* btnPlay = nullptr;
    // Under the resume button while paused: a new run on the board of the day.
    BaseButton* btnDaily = nullptr;
    // The daily button's plate, at this fraction of its picture's size.
    static constexpr float kDailyButtonScale = 0.75f;
    // The HUD's backing strip across the top, over the field and under the labels
    // and buttons, and its light bottom edge. Both are drawn with the labels' font
    // (a solid block glyph), so they join the labels' draw call.
    LabelBM* hudBacking = nullptr;
    LabelBM* hudEdge = nullptr;
    int score = 0;
    // The first-run hint: a mark on the first ring's opening and a line under it.
    Image* hintMark = nullptr;
    LabelBM* hintText = nullptr;
    // The visible width the run's column is laid out for (set by newGame); the
    // column stays centred on a screen that changes width meanwhile.
    float fieldWidth = 0;

private:
    // Puts the night sky behind everything, once.
    void addBackdrop();
    // The layout's phases: reads now what the first run would read inside a
    // frame; the scrolling world with the ball and the star; the HUD (labels,
    // buttons and their backing strip).
    void preloadRunAssets();
    void buildField();
    void buildHud();
    // A new obstacle of spawn-table row k, added to `world`.
    BaseEntity* makeObstacle(int k);
    void toggleSound();
    // The shake's call-back: the next step while steps are left, else the end.
    void afterShakeStep();
    // Draws the next shake leg's offset (logs "DX .. DY ..") and counts the step.
    void nextShakeLeg();
    // The play loop's steps, in frame order. Before the first point the floor
    // holds the ball (false: the frame ends there); after it, a ball below the
    // screen ends the run (false).
    bool holdOrLoseBall();
    // Keeps the ball at most halfway up the screen by scrolling `world`; while
    // it scrolls, a new obstacle comes above the last once that one's top is on
    // the screen, and those far below the screen go.
    void scrollWithBall();
    void spawnAboveLast();
    void dropBelowScreen();
    // Every obstacle moves on by dt; the first that touches the ball ends the run.
    void moveObstacles(float dt, float ballX, float ballY);
    // The ball touching the visible star: a point, a burst and the next star.
    void catchStar(float ballX, float ballY);
    // Raising the best of the run keeps it, but for a run played back, whose
    // best lives only as long as the run (playbackBest).
    void raiseBestOfRun(int value);
    void showBestOfRun();
    int dailyBest = 0;
    // A run played back is someone's run watched: its HUD and report follow
    // the best as its original did, from the player's best at its start,
    // while the player's own best stays as it was.
    bool runIsPlayback = false;
    int playbackBest = 0;
    // The star's pulse, from its smallest.
    void startStarPulse();
    // The hop and the shake, built on first use.
    void makeReusableActions();
    void removeObstacles();
    // A solid block of the labels' font in `color`, added to the screen (placed by
    // placeHudBacking); null without the font.
    LabelBM* makeHudBlock(const stage::Color3B& color, uint8_t opacity);
    // Stretches the backing and its edge from just below the lowest HUD element to
    // above the top of the screen.
    void placeHudBacking();

    // The hint of a new run when due; it follows its ring every frame until the
    // first star, and the run's end counts the run in the stored setting.
    void startFirstRunHint();
    // Makes the hint's line, hidden; placed with the HUD's labels.
    void prepareFirstRunHint();
    void updateFirstRunHint();
    void endFirstRunHint();

    Circle* hintRing = nullptr;  // the ring the hint marks, while it shows
    bool coveredByStack = false;
    float hudBottom = 0;
    // Built once with the layout and restarted, so a tap or a shake step allocates nothing.
    stage::Action* hop = nullptr;
    stage::Action* shake = nullptr;
    stage::MoveTo* shakeLegs[kShakeSteps] = {};
};

// The end dialog's buttons: a new run / the screenshot of the finished run, a
// new run and the share.
void okEndFunction();
void cancelEndFunction();
