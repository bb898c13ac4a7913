// A recorded run played back in the same session: it ends as the run it
// records did, with its score the score to beat, whether its record ran past
// the run's end or stopped in the middle of it.

#include <string>
#include <vector>

#include "PlayFixture.h"
#include "Replay.h"
#include "ReplayRecord.h"

namespace playtest {
namespace {

class ReplayPlaybackTest : public PlayFixture {
protected:
    void TearDown() override {
        Replay::purgeShared();
        PlayFixture::TearDown();
    }

    // A run begun between steps (as the dialog's button begins one) with its
    // star just above the ball on the floor: one hop reaches it, no later
    // input needed. Done the same way before the same step, a playback sees
    // the same board.
    void startRunWithStarOverBall() {
        play()->newGame();
        play()->star->setPosition(W() * 0.5f, H() * GUIGame::kFloorFraction + 40);
        play()->star->setVisible(true);
    }

    void stepUntilRunOver(int frames) {
        for (int i = 0; i < frames && play()->gameState != GUIGame::kRunOver; ++i) step(1);
    }
};

TEST_F(ReplayPlaybackTest, APlaybackEndsWithTheRecordedScoreThoughItsLastStarCameAfterTheLastTap) {
    launchToPlay();
    GUIGame* g = play();

    // The original: one tap, then the star, then a fall off the bottom.
    startRunWithStarOverBall();
    tapField();
    const ReplayRecord cutBeforeTheStar = Replay::shared()->currentRecord();
    const int scoreAtTheCut = g->score;
    stepUntilRunOver(60 * 10);
    ASSERT_EQ(g->gameState, GUIGame::kRunOver);
    ASSERT_EQ(g->score, scoreAtTheCut + 1) << "the star did not come after the tap";
    step(30);
    const ReplayRecord wholeRun = Replay::shared()->currentRecord();
    const int finalScore = g->score;
    ASSERT_EQ(cutBeforeTheStar.events.size(), 1u);
    ASSERT_EQ(wholeRun.events.size(), 1u);

    struct Case {
        const char* what;
        const ReplayRecord& record;
        int score;
    };
    const Case cases[] = {{"the whole run", wholeRun, finalScore},
                          {"a record that stops between the tap and the star", cutBeforeTheStar, scoreAtTheCut}};
    for (const Case& c : cases) {
        for (bool watched : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (watched ? ", watched" : ", for a report"));
            Replay* replay = Replay::shared();
            replay->startPlayback(c.record, watched);
            startRunWithStarOverBall();
            for (int i = 0; i < int(c.record.length) + 200 && replay->isPlayingBack(); ++i) step(1);
            ASSERT_FALSE(replay->isPlayingBack());
            // Long enough for a ball left going to reach the star and fall.
            seconds(3);
            EXPECT_EQ(g->gameState, GUIGame::kRunOver);
            EXPECT_EQ(g->score, c.score);
            EXPECT_EQ(replay->getScoreToBeat(), c.score);
            EXPECT_NE(dialogText().find(std::to_string(c.score)), std::string::npos) << dialogText();
            // The player's taps after the playback do not bring its run back.
            tapField();
            EXPECT_EQ(g->gameState, GUIGame::kRunOver);
            EXPECT_EQ(g->score, c.score);
            dialog()->hideGUI();
        }
    }
}

TEST_F(ReplayPlaybackTest, APlaybackLeavesThePlayersBestSoTheirNextBetterRunIsKept) {
    launchToPlay();
    GUIGame* g = play();
    startRunWithStarOverBall();
    tapField();
    stepUntilRunOver(60 * 10);
    ASSERT_EQ(g->score, 1);
    step(30);
    const ReplayRecord run = Replay::shared()->currentRecord();
    tapButton(dialog()->btnOk);

    // The player's own best is lower than the run watched.
    game->highScore = 0;
    settings()->setIntegerForKey(GameClient::kSettingHighScore, 0);
    Replay* replay = Replay::shared();
    replay->startPlayback(run, true);
    startRunWithStarOverBall();
    for (int i = 0; i < int(run.length) + 200 && replay->isPlayingBack(); ++i) step(1);
    ASSERT_FALSE(replay->isPlayingBack());
    ASSERT_EQ(g->score, 1);
    EXPECT_EQ(game->highScore, 0);
    EXPECT_EQ(settings()->getIntegerForKey(GameClient::kSettingHighScore, -1), 0);

    // Their own run to the same score, begun from the dialog, is a new best, kept.
    tapButton(dialog()->btnOk);
    ASSERT_EQ(g->gameState, GUIGame::kPlaying);
    g->star->setPosition(W() * 0.5f, H() * GUIGame::kFloorFraction + 40);
    g->star->setVisible(true);
    tapField();
    stepUntilRunOver(60 * 10);
    ASSERT_EQ(g->score, 1);
    EXPECT_EQ(game->highScore, 1);
    EXPECT_EQ(settings()->getIntegerForKey(GameClient::kSettingHighScore, -1), 1);
    EXPECT_NE(dialogText().find("New Highscore"), std::string::npos) << dialogText();
}

}  // namespace
}  // namespace playtest
