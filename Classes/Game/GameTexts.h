#pragma once

#include <string>

// The texts of the game that the player reads, as keys of the strings files
// with the English text that stands when a file lacks the key.
struct GameText {
    const char* key;
    const char* english;
};

namespace game_texts {
inline constexpr GameText kSplashHint{"txt_splash_hint", "tap to hop through the rings"};
inline constexpr GameText kTapHint{"txt_tap_hint", "Tap screen to move the ball"};
inline constexpr GameText kScore{"txt_score", "SCORE: "};
inline constexpr GameText kHigh{"txt_high", "HIGH: "};
inline constexpr GameText kGameOverScore{"txt_game_over_score", "Game Over. Your Score: "};
inline constexpr GameText kGameOverHighscore{"txt_game_over_highscore", "Game Over. New Highscore: "};
inline constexpr GameText kNewGame{"txt_new_game", "New Game"};
inline constexpr GameText kShare{"txt_share", "Share"};
inline constexpr GameText kFirstRunHint{"txt_first_run_hint", "Tap when the gap is above the ball"};
inline constexpr GameText kScreenshotSaved{"txt_screenshot_saved", "Screenshot saved to "};
inline constexpr GameText kNoScreenshot{"txt_no_screenshot", "No screenshot to share at "};
inline constexpr GameText kReplay{"txt_replay", "REPLAY"};
inline constexpr GameText kPlayBoard{"txt_play_board", "Play this board"};
inline constexpr GameText kScoreToBeat{"txt_score_to_beat", "Score to beat: "};
inline constexpr GameText kDaily{"txt_daily", "DAILY"};
inline constexpr GameText kDailyBest{"txt_daily_best", "DAY BEST: "};
inline constexpr GameText kBadReplay{"txt_bad_replay", "This replay link cannot be played"};
inline constexpr GameText kShareFailed{"txt_share_failed", "The picture could not be saved, so nothing was shared"};
}  // namespace game_texts

// The text in the current language (localizedString), or the English one when
// the strings file has no such key.
std::string gameText(const GameText& text);
