#include <gtest/gtest.h>

#include <vector>

#include "RunReport.h"
#include "ScriptedPlatform.h"

namespace {

using Type = stage::PlatformEvent::Type;

// Runs the platform's clock as the run loop does (poll, then sleep one frame)
// and answers the frames in which a tap came, checking each is a press and a
// release at `where` (the centre by default).
std::vector<int> tapFrames(ScriptedPlatform& platform, int frames, stage::Point where = stage::Point(240, 400)) {
    std::vector<int> hits;
    std::vector<stage::PlatformEvent> events;
    for (int frame = 0; frame < frames; ++frame) {
        events.clear();
        platform.pollEvents(events);
        if (!events.empty()) {
            hits.push_back(frame);
            EXPECT_EQ(events.size(), 2u);
            EXPECT_EQ(events[0].type, Type::kTouchDown);
            EXPECT_EQ(events[1].type, Type::kTouchUp);
            EXPECT_EQ(events[0].touchId, events[1].touchId);
            EXPECT_EQ(events[0].position, where);
            EXPECT_EQ(events[1].position, where);
        }
        platform.sleep(1.0 / 60);
    }
    return hits;
}

std::vector<ScriptedTap> centreTaps(std::initializer_list<double> times) {
    std::vector<ScriptedTap> taps;
    for (double t : times) taps.push_back(ScriptedTap{t, true, 0, 0});
    return taps;
}

TEST(ScriptedPlatform, TapsComeInTheFrameOfTheirTime) {
    // 0.35 s is frame 21 exactly; 0.36 is not a frame time, so it waits for frame 22.
    ScriptedPlatform platform(stage::Size(480, 800), centreTaps({0, 0.35, 0.36, 1.0}), nullptr);
    EXPECT_EQ(tapFrames(platform, 90), (std::vector<int>{0, 21, 22, 60}));
    EXPECT_EQ(platform.getTapsDelivered(), 4);
}

TEST(ScriptedPlatform, TapsDueInOneFrameAreOneTap) {
    // All three fall between frame 6 (0.1 s) and frame 7; the one at 2 s is after the run.
    std::vector<ScriptedTap> taps = centreTaps({0.101, 0.105, 0.11, 2});
    taps[0] = ScriptedTap{0.101, false, 30, 700};
    ScriptedPlatform platform(stage::Size(480, 800), taps, nullptr);
    EXPECT_EQ(tapFrames(platform, 60, stage::Point(30, 700)), (std::vector<int>{7}));
    EXPECT_EQ(platform.getTapsDelivered(), 1);
}

TEST(ScriptedPlatform, PresentReachesTheListener) {
    struct Counter : FrameListener {
        int frames = 0;
        void onFrameShown() override { ++frames; }
    } counter;
    ScriptedPlatform platform(stage::Size(100, 100), {}, nullptr);
    platform.setFrameListener(&counter);
    platform.present();
    platform.present();
    EXPECT_EQ(counter.frames, 2);
    EXPECT_EQ(platform.getPresentCount(), 2);
}

TEST(RunReport, JsonHasEveryKeyAndEscapesTheDialog) {
    RunReport report;
    EXPECT_EQ(report.toJson(),
              "{\"frames\":0,\"runs\":0,\"score\":0,\"best\":0,\"state\":0,\"dialog\":\"\",\"draws\":0,\"quads\":0,"
              "\"layout\":{\"hud\":{},\"dialog\":{},\"dialogPanel\":null},\"replay\":\"\"}");
    report.frames = 600;
    report.runs = 2;
    report.score = 3;
    report.best = 11;
    report.state = 1;
    report.dialog = "Say \"hi\"\\\n\t\x01 \xC3\xA9";
    report.draws = 9;
    report.quads = 40;
    report.replay = "AQ-_z";
    EXPECT_EQ(report.toJson(),
              "{\"frames\":600,\"runs\":2,\"score\":3,\"best\":11,\"state\":1,"
              "\"dialog\":\"Say \\\"hi\\\"\\\\\\n\\t\\u0001 \xC3\xA9\",\"draws\":9,\"quads\":40,"
              "\"layout\":{\"hud\":{},\"dialog\":{},\"dialogPanel\":null},\"replay\":\"AQ-_z\"}");

    // Rectangles by name, to a tenth of a pixel.
    report = RunReport();
    report.layout.hud = {{"score", 9.6f, 23.24f, 131.16f, 32.1f}, {"back", 412.8f, -0.04f, 56, 56}};
    report.layout.dialog = {{"text", 83.3f, 313.3f, 313.4f, 83.4f}};
    report.layout.hasPanel = true;
    report.layout.panel = {"panel", 30, 250, 420, 300};
    const std::string json = report.toJson();
    EXPECT_NE(
        json.find(
            "\"layout\":{\"hud\":{\"score\":[9.6,23.2,131.2,32.1],\"back\":[412.8,0.0,56.0,56.0]},"
            "\"dialog\":{\"text\":[83.3,313.3,313.4,83.4]},\"dialogPanel\":[30.0,250.0,420.0,300.0]},\"replay\":\"\"}"),
        std::string::npos)
        << json;
}

}  // namespace
