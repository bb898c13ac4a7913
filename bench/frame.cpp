// The frame benchmark: the whole game, started as the launcher starts it and
// played headless on an offscreen GL ES 2 window (SDL's offscreen video, dummy
// audio) by a simple player that hops when the way up looks clear and starts a
// new game from the dialog after each run. Reports, per frame: CPU time (this
// thread) of the update (input, timers, actions, the play loop), the scene walk
// (visiting the tree into the draw queue, with the flushes it causes) and the
// batch submission (the end-of-frame flush), the wall time of the whole frame
// with the offscreen drawing finished (glFinish), draw calls, quads and heap
// allocations (steady play apart from taps, spawning and the half second after
// a spawn or a new run, and the frame a run ends and the dialog comes up); the
// worst frame of the run; and once: the time from process start to the first
// drawn frame with a cold driver shader cache (an empty cache folder of its
// own), and the peak resident memory above a bare GL window (this program
// started again with --bare-window once the run is over: the same libraries,
// a window, and two frames of one textured triangle through a shader of its own).
// The game builds its shaders' code while it launches, on a thread to which
// the window's context is lent (not this thread's CPU, so in no frame's
// figure); the launch waits for that thread, so the first-frame figure holds
// all of it. Both runs set the launcher's heap policy first.
// The same run is made again by a child of this program with Mesa's no-op
// driver (GALLIUM_NOOP=1): its play-frame CPU is our own code's, the driver
// doing no work. Every figure is printed beside its goal. A plain main with
// its own report.
//
// usage: bench_frame [--seconds S] [--taps-out FILE]
//   --seconds S      simulated seconds (default 120; the worst-frame goal is
//                    judged over 600)
//   --taps-out FILE  writes the times of the player's taps on the play screen
//                    until the first run ends, for `tobble --headless --seed 1 --taps FILE`
//   --cpu-only       prints only the play frames' CPU median and p99 (ms)
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "../tests/support/CountingAllocator.h"
#include "AppDelegate.h"
#include "BaseEntity.h"
#include "GUI/BaseButton.h"
#include "GUI/Image.h"
#include "GUIDialog.h"
#include "GUIGame.h"
#include "GUIManager.h"
#include "GameClient.h"
#include "Globals.h"
#include "audio/AudioPlayer.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/DriverPinning.h"
#include "render/HeapPolicy.h"
#include "render/Renderer.h"
#include "run/Director.h"
#include "scene/Scene.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kTapEvery = 0.4;
// Frames after a spawn or a change of screen counted with the spawning.
constexpr long kSettleFrames = 30;

// Goals.
constexpr double kGoalCpuMedianMs = 0.06;
constexpr double kGoalCpuP99Ms = 0.15;
constexpr double kGoalWorstPlayCpuMs = 2;
constexpr double kGoalWorstCpuMs = 8;
constexpr int kGoalDrawCallsPlay = 2;
constexpr int kGoalDrawCallsDialog = 3;
constexpr long kGoalAllocationsSpawn = 50;
constexpr long kGoalAllocationsDialog = 50;
constexpr double kGoalFirstFrameMs = 120;
constexpr double kGoalAboveBareWindowMegabytes = 10;

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Milliseconds since this process started, from the kernel's start time (in
// clock ticks since boot, so to a tick: 10 ms on most systems).
double msSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // Fields after the command name start at field 3; the start time is field 22.
    const char* p = text.c_str() + close + 2;
    for (int field = 3; field < 22 && *p; ++field) {
        p = std::strchr(p, ' ');
        if (!p) return -1;
        ++p;
    }
    const double startTicks = std::strtod(p, nullptr);
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double bootMs = double(boot.tv_sec) * 1e3 + double(boot.tv_nsec) * 1e-6;
    return bootMs - startTicks * 1e3 / double(sysconf(_SC_CLK_TCK));
}

// Resident memory now, in MB: all of it, and the part not backed by files
// (heap, GL buffers, decoded pictures and sounds) apart from the mapped libraries.
struct Resident {
    double total = 0, anonymous = 0;
};
Resident residentNow() {
    std::ifstream status("/proc/self/status");
    Resident r;
    std::string key;
    while (status >> key) {
        double kb = 0;
        if (key == "VmRSS:" && status >> kb) r.total = kb / 1024;
        if (key == "RssAnon:" && status >> kb) r.anonymous = kb / 1024;
    }
    return r;
}

struct FrameSample {
    double updateMs = 0, walkMs = 0, submitMs = 0;  // CPU, this thread
    double wholeMs = 0;                             // wall, drawing finished
    int draws = 0, quads = 0;
    bool dialog = false;  // the game-over dialog was up in this frame
    long allocations = 0;
    enum Kind { kSteady, kTap, kSpawning, kDialog, kOther };
    static constexpr int kKinds = 5;
    Kind kind = kOther;    // what the allocations are counted under
    bool playing = false;  // the play screen was up and playing
};

// The headless platform with the bench's clocks: marks the start of each frame
// (the director polls first), taps when the player says, and shows the frame on the
// offscreen window with the drawing finished.
class BenchPlatform : public stage::HeadlessPlatform {
public:
    BenchPlatform(stage::Size frame, stage::SdlPlatform* display) : HeadlessPlatform(frame), display(display) {}

    void pollEvents(std::vector<stage::PlatformEvent>& out) override {
        frameStartCpu = threadCpuMs();
        tapped = false;
        if (tapNow) {
            const stage::Point at = tapAt ? *tapAt : stage::Point(getFrameSize().width / 2, getFrameSize().height / 2);
            touchDown(0, at.x, at.y);
            touchUp(0, at.x, at.y);
            tapped = true;
            tapNow = false;
            tapAt = nullptr;
        }
        HeadlessPlatform::pollEvents(out);
    }
    void present() override {
        submitEndCpu = threadCpuMs();
        HeadlessPlatform::present();
        glFinish();
        display->present();
    }
    // The offscreen window's context, which the game draws with.
    bool releaseGraphicsContext() override { return display->releaseGraphicsContext(); }
    bool acquireGraphicsContext() override { return display->acquireGraphicsContext(); }

    stage::SdlPlatform* display;
    double frameStartCpu = 0;
    double walkStartCpu = 0, walkEndCpu = 0, submitEndCpu = 0;
    bool tapNow = false;  // a tap in the coming frame
    bool tapped = false;
    const stage::Point* tapAt = nullptr;  // where the next tap goes (window pixels); null: the centre
};

// Reads the clock when the director's frame walk reaches it: one at the
// front of the running scene and one at its back mark where the walk starts
// and ends, so the real frame path is timed as the game runs it.
class WalkMark : public stage::Node {
public:
    static WalkMark* create(double* at) {
        auto* mark = new WalkMark();
        mark->at = at;
        mark->init();
        mark->autorelease();
        return mark;
    }
    void visit(stage::Renderer&, const stage::AffineTransform&) override { *at = threadCpuMs(); }
    double* at = nullptr;
};

// A simple player: hops when the way up looks clear and, while a dialog is up,
// presses its first button now and then.
class Player {
public:
    // Whether to tap in the frame about to run, at `time` seconds.
    bool wantsTap(double time, const GUIGame* screen, bool dialogShown) {
        if (time - lastTap < kMinGap) return false;
        bool tap = false;
        if (dialogShown) {
            tap = time - lastTap >= kTapEvery;
        } else if (screen && screen->ball && screen->gameState == GUIGame::kPlaying) {
            tap = clearAbove(*screen) || time - lastTap >= kLongestWait;
        }
        if (tap) lastTap = time;
        return tap;
    }

private:
    static constexpr double kMinGap = 0.2;
    static constexpr double kLongestWait = 1.2;
    static bool clearAbove(const GUIGame& screen) {
        const float x = screen.ball->getPositionX();
        const float y = screen.ball->getPositionY();
        for (BaseEntity* obstacle : screen.obstacles)
            for (float d = 0; d <= 70; d += 10)
                if (obstacle->checkHit(x, y + d)) return false;
        return true;
    }
    double lastTap = -1;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

template <typename Field>
std::vector<double> column(const std::vector<FrameSample>& frames, Field field, bool playingOnly) {
    std::vector<double> out;
    for (const FrameSample& f : frames)
        if (!playingOnly || f.playing) out.push_back(double(field(f)));
    return out;
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

// Two frames of one textured triangle through a program of its own, as the
// simplest GL program draws them: the baseline the game's memory is measured above.
void drawBareFrames(stage::SdlPlatform& display) {
    const char* vertexSource =
        "attribute vec2 a_position; varying vec2 v_uv;\n"
        "void main() { v_uv = a_position; gl_Position = vec4(a_position, 0.0, 1.0); }\n";
    const char* fragmentSource =
        "precision mediump float; varying vec2 v_uv; uniform sampler2D u_texture;\n"
        "void main() { gl_FragColor = texture2D(u_texture, v_uv); }\n";
    auto compile = [](GLenum kind, const char* source) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    GLuint program = glCreateProgram();
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    const uint8_t pixel[4] = {255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    const float triangle[] = {-1, -1, 1, -1, 0, 1};
    for (int i = 0; i < 2; ++i) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, triangle);
        glEnableVertexAttribArray(0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glFinish();
        display.present();
    }
    glDisableVertexAttribArray(0);
    glUseProgram(0);
    glDeleteTextures(1, &texture);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    glDeleteProgram(program);
}

// The centre of the dialog's first button, in window pixels, or null.
const stage::Point* dialogButton(stage::Point& storage) {
    GUIDialog* dialog = GUIManager::getInstance()->guiDialog;
    if (!dialog || !dialog->isShown() || !dialog->btnOk || !dialog->btnOk->image) return nullptr;
    const stage::Node* image = dialog->btnOk->image;
    const stage::Size size = image->getContentSize();
    const stage::Point world = image->convertToWorldSpace(stage::Point(size.width / 2, size.height / 2));
    storage = stage::Director::getInstance()->convertToUI(world);
    return &storage;
}

// The bare window: prints its peak resident memory in MB.
int bareWindowMain() {
    stage::pinGraphicsDrivers();
    stage::SdlPlatform display;
    stage::SdlWindowOptions options;
    options.fitToScreen = false;
    options.vsync = false;
    if (!display.init(options)) return 1;
    drawBareFrames(display);
    // VmHWM: getrusage's peak would carry the parent's over the exec.
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = -1;
    while (status >> key)
        if (key == "VmHWM:" && status >> kb) break;
    std::printf("%.3f\n", kb / 1024.0);
    return kb > 0 ? 0 : 1;
}

// Runs this program again with `flag` (and `extra` arguments), with
// `environment` entries added, and answers what it printed; empty when that fails.
std::string runSelf(const char* flag, const std::vector<std::string>& extra,
                    const std::vector<std::string>& environment) {
    char exe[4096];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0) return {};
    exe[length] = 0;
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> argStorage{exe, flag};
    argStorage.insert(argStorage.end(), extra.begin(), extra.end());
    std::vector<char*> childArgs;
    for (std::string& a : argStorage) childArgs.push_back(a.data());
    childArgs.push_back(nullptr);
    std::vector<std::string> envStorage = environment;
    for (char** e = environ; *e; ++e) envStorage.emplace_back(*e);
    std::vector<char*> childEnv;
    for (std::string& e : envStorage) childEnv.push_back(e.data());
    childEnv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, exe, &actions, nullptr, childArgs.data(), childEnv.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string answer;
    char buffer[256];
    ssize_t n;
    while (spawned == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0) answer.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return answer;
}

// The bare window's peak resident memory in MB; -1 when that fails.
double bareWindowPeakMegabytes() {
    const std::string answer = runSelf("--bare-window", {}, {});
    return answer.empty() ? -1 : std::strtod(answer.c_str(), nullptr);
}

struct Options {
    double seconds = 120;
    const char* tapsOut = nullptr;
    bool cpuOnly = false;  // print only the play frames' CPU median and p99 (the no-op driver pass)
};

// Reads the arguments; answers -1 to go on, else the exit code.
int parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            options.seconds = std::strtod(argv[++i], nullptr);
        } else if (std::strcmp(argv[i], "--bare-window") == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            return bareWindowMain();
        } else if (std::strcmp(argv[i], "--cpu-only") == 0) {
            options.cpuOnly = true;
        } else if (std::strcmp(argv[i], "--taps-out") == 0 && i + 1 < argc) {
            options.tapsOut = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bench_frame [--seconds S] [--taps-out FILE]\n");
            return 2;
        }
    }
    if (!(options.seconds > 0) || options.seconds > 86400) {
        std::fprintf(stderr, "bench_frame: --seconds wants a number above 0\n");
        return 2;
    }
    return -1;
}

// Wall-clock marks of the start-up (ms) and the resident memory along it.
struct StartUp {
    double mainMs = 0, windowStartMs = 0, launchStartMs = 0, launchEndMs = 0;
    Resident afterWindow, afterLaunch;
};

// What the run saw, frame by frame and in total.
struct RunTally {
    std::vector<FrameSample> frames;
    double firstFrameMs = -1, firstFrameSinceMainMs = -1;
    int runsEnded = 0, spawnFrames = 0, tapFrames = 0;
    long settleUntil = -1;
    std::vector<double> firstRunTaps;
};

// The play screen and dialog as a frame finds them.
struct GameLook {
    const GUIGame* screen = nullptr;
    bool laidOut = false;
    size_t obstacles = 0;
    // The newest obstacle too: one can spawn in the frame another is dropped.
    const BaseEntity* newest = nullptr;
    int score = 0, state = 0;
    bool dialog = false;
};

GameLook lookAtGame() {
    GameLook look;
    look.screen = GUIManager::getInstance()->guiGame;
    const GUIGame* screen = look.screen;
    look.laidOut = screen && screen->ball;
    look.obstacles = screen ? screen->obstacles.size() : 0;
    look.newest = screen && !screen->obstacles.empty() ? screen->obstacles.back() : nullptr;
    look.score = screen ? screen->score : 0;
    look.state = screen ? screen->gameState : 0;
    const GUIDialog* dialog = GUIManager::getInstance()->guiDialog;
    look.dialog = dialog && dialog->isShown();
    return look;
}

// Plays frame `i`: the player taps or not, the director runs one frame, and
// the frame's sample joins the tally.
void playFrame(long i, BenchPlatform& platform, const stage::Renderer& renderer, Player& player, RunTally& run,
               double mainMs) {
    static stage::Point buttonStorage;
    stage::Director* director = stage::Director::getInstance();
    const GameLook before = lookAtGame();
    // After a run the next tap presses the dialog's first button: a new game.
    platform.tapNow = player.wantsTap(platform.now(), before.screen, before.dialog);
    if (before.dialog) platform.tapAt = dialogButton(buttonStorage);

    const double wallStart = wallMs();
    counting_allocator::start();
    platform.advanceClock(kFrameSeconds);
    director->mainLoop(float(kFrameSeconds));
    const long allocations = counting_allocator::stop();
    const double wallEnd = wallMs();
    if (i == 0) {
        run.firstFrameMs = msSinceProcessStart();
        run.firstFrameSinceMainMs = wallEnd - mainMs;
    }

    const GameLook after = lookAtGame();
    FrameSample f;
    f.updateMs = platform.walkStartCpu - platform.frameStartCpu;
    f.walkMs = platform.walkEndCpu - platform.walkStartCpu;
    f.submitMs = platform.submitEndCpu - platform.walkEndCpu;
    f.wholeMs = wallEnd - wallStart;
    f.draws = renderer.getLastFrameCounters().drawCalls;
    f.quads = renderer.getLastFrameCounters().quads;
    f.allocations = allocations;
    f.dialog = after.dialog;
    const bool spawned = after.screen && (after.obstacles != before.obstacles || after.newest != before.newest);
    const bool changed = spawned || (after.screen && after.score != before.score) || after.state != before.state ||
                         after.dialog != before.dialog;
    f.playing = before.laidOut && after.state == GUIGame::kPlaying && before.state == GUIGame::kPlaying;
    const bool dialogCame = after.dialog && !before.dialog;
    // An obstacle, a new run or a screen coming or going settles (first
    // draws, end-of-action clean-ups) over the next frames.
    if (changed) run.settleUntil = i + kSettleFrames;
    if (dialogCame && before.laidOut)
        f.kind = FrameSample::kDialog;
    else if (!f.playing)
        f.kind = FrameSample::kOther;
    else if (changed || i <= run.settleUntil)
        f.kind = FrameSample::kSpawning;
    else
        f.kind = platform.tapped ? FrameSample::kTap : FrameSample::kSteady;
    run.spawnFrames += spawned;
    run.tapFrames += platform.tapped;
    // The launcher's first frame has no time step, so its frame k is this one's k - 1:
    // the time of this frame's poll is when the launcher taps for the same frame.
    if (platform.tapped && run.runsEnded == 0 && !before.dialog) run.firstRunTaps.push_back(platform.now());
    if (after.state == GUIGame::kRunOver && before.state != GUIGame::kRunOver) ++run.runsEnded;
    run.frames.push_back(f);
}

double cpuOf(const FrameSample& f) { return f.updateMs + f.walkMs + f.submitMs; }

// Allocations and draw calls per kind of frame.
struct KindTally {
    long frames = 0, allocations = 0, allocating = 0, worst = 0;
    std::vector<double> draws;
};

const char* const kKindNames[FrameSample::kKinds] = {"steady play", "tap (a hop starts)", "spawning and settling",
                                                     "a run ends, the dialog shows", "splash, dialog, run over"};

// The figures the goals judge, gathered from the run.
struct Figures {
    std::vector<double> cpu;  // play frames
    KindTally kinds[FrameSample::kKinds];
    size_t worstPlay = 0, worstAny = 0;  // frame indices; worstPlay == frames.size(): none
    double drawsPlayMax = 0, drawsDialogMax = 0;
    double aboveBareWindow = -1;
    double noopMedian = -1, noopP99 = -1;
};

Figures gatherFigures(const RunTally& run) {
    const std::vector<FrameSample>& frames = run.frames;
    Figures fig;
    fig.cpu = column(frames, cpuOf, true);
    fig.drawsPlayMax = percentile(column(
                                      frames, [](const FrameSample& f) { return f.draws; }, true),
                                  1.0);
    for (const FrameSample& f : frames) {
        KindTally& t = fig.kinds[f.kind];
        ++t.frames;
        t.allocations += f.allocations;
        t.allocating += f.allocations > 0;
        t.worst = std::max(t.worst, f.allocations);
        t.draws.push_back(double(f.draws));
        // Every frame with the game-over dialog up.
        if (f.dialog) fig.drawsDialogMax = std::max(fig.drawsDialogMax, double(f.draws));
    }
    // The worst frame of the run, on the play screen and anywhere.
    fig.worstPlay = frames.size();
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].playing && (fig.worstPlay == frames.size() || cpuOf(frames[i]) > cpuOf(frames[fig.worstPlay])))
            fig.worstPlay = i;
        if (cpuOf(frames[i]) > cpuOf(frames[fig.worstAny])) fig.worstAny = i;
    }
    return fig;
}

void printFrameTable(const RunTally& run, const Figures& fig) {
    const std::vector<FrameSample>& frames = run.frames;
    std::printf(
        "frame benchmark: %zu frames (%.0f s simulated), %zu on the play screen while playing, "
        "%d taps, %d runs ended (best score %d), %d frames with obstacles spawned or dropped\n",
        frames.size(), double(frames.size()) * kFrameSeconds, fig.cpu.size(), run.tapFrames, run.runsEnded,
        game ? game->highScore : 0, run.spawnFrames);
    std::printf("%-34s %9s %9s %9s\n", "per frame (play screen)", "median", "p99", "max");
    auto row = [&](const char* name, auto field, const char* unit) {
        const std::vector<double> v = column(frames, field, true);
        std::printf("%-34s %9.4f %9.4f %9.4f %s\n", name, percentile(v, 0.5), percentile(v, 0.99), percentile(v, 1.0),
                    unit);
    };
    row(
        "cpu: update", [](const FrameSample& f) { return f.updateMs; }, "ms");
    row(
        "cpu: scene walk", [](const FrameSample& f) { return f.walkMs; }, "ms");
    row(
        "cpu: batch submission", [](const FrameSample& f) { return f.submitMs; }, "ms");
    row("cpu: update + walk + submission", cpuOf, "ms");
    row(
        "wall: whole frame, drawing done", [](const FrameSample& f) { return f.wholeMs; }, "ms");
    row(
        "draw calls", [](const FrameSample& f) { return f.draws; }, "");
    row(
        "quads", [](const FrameSample& f) { return f.quads; }, "");
    if (fig.noopMedian >= 0)
        std::printf("%-34s %9.4f %9.4f %9s ms\n", "cpu, no-op driver (GALLIUM_NOOP)", fig.noopMedian, fig.noopP99, "");
    if (fig.worstPlay < frames.size()) {
        const FrameSample& w = frames[fig.worstPlay];
        std::printf("worst play frame: %.3f ms cpu (update %.3f, walk %.3f, submission %.3f), frame %zu, %s\n",
                    cpuOf(w), w.updateMs, w.walkMs, w.submitMs, fig.worstPlay, kKindNames[w.kind]);
    }
    std::printf("worst frame of the run: %.3f ms cpu, frame %zu, %s\n", cpuOf(frames[fig.worstAny]), fig.worstAny,
                kKindNames[frames[fig.worstAny].kind]);
    std::printf(
        "per kind of frame:                 frames  allocations  allocating  worst allocs  draws median  max\n");
    for (int k = 0; k < FrameSample::kKinds; ++k) {
        const KindTally& t = fig.kinds[k];
        std::printf("  %-30s %6ld %12ld %11ld %13ld %13.0f %4.0f\n", kKindNames[k], t.frames, t.allocations,
                    t.allocating, t.worst, percentile(t.draws, 0.5), percentile(t.draws, 1.0));
    }
}

void printStartUp(const RunTally& run, const StartUp& start) {
    std::printf(
        "first drawn frame (cold shader cache): %.1f ms after process start (to a clock tick), %.1f ms after main\n",
        run.firstFrameMs, run.firstFrameSinceMainMs);
    std::printf(
        "  of which: before main %.1f ms, main to the window %.1f ms, window and GL context %.1f ms, "
        "launch %.1f ms, first frame %.1f ms\n",
        run.firstFrameMs - run.firstFrameSinceMainMs, start.windowStartMs - start.mainMs,
        start.launchStartMs - start.windowStartMs, start.launchEndMs - start.launchStartMs,
        run.firstFrameSinceMainMs - (start.launchEndMs - start.mainMs));
}

void printGoals(const RunTally& run, const Figures& fig) {
    const double median = percentile(fig.cpu, 0.5), p99 = percentile(fig.cpu, 0.99);
    const double worstPlayMs = fig.worstPlay < run.frames.size() ? cpuOf(run.frames[fig.worstPlay]) : 0;
    const double worstMs = run.frames.empty() ? 0 : cpuOf(run.frames[fig.worstAny]);
    const KindTally& steady = fig.kinds[FrameSample::kSteady];
    const KindTally& tap = fig.kinds[FrameSample::kTap];
    const KindTally& spawn = fig.kinds[FrameSample::kSpawning];
    const KindTally& dialogShown = fig.kinds[FrameSample::kDialog];
    std::printf("goals:\n");
    auto goal = [](const char* name, double value, const char* relation, double target, bool met) {
        std::printf("  %-44s %10.3f  goal %s %-8g %s\n", name, value, relation, target, verdict(met));
    };
    goal("play frame cpu median (ms)", median, "<=", kGoalCpuMedianMs, median <= kGoalCpuMedianMs);
    goal("play frame cpu p99 (ms)", p99, "<=", kGoalCpuP99Ms, p99 <= kGoalCpuP99Ms);
    if (fig.noopMedian >= 0)
        std::printf("  %-44s %10.4f  reference (our own code: the driver does no work)\n",
                    "play frame cpu median, no-op driver (ms)", fig.noopMedian);
    goal("worst play frame cpu (ms)", worstPlayMs, "<=", kGoalWorstPlayCpuMs, worstPlayMs <= kGoalWorstPlayCpuMs);
    goal("worst frame anywhere, splash included (ms)", worstMs, "<=", kGoalWorstCpuMs, worstMs <= kGoalWorstCpuMs);
    goal("draw calls, play screen max", fig.drawsPlayMax, "<=", kGoalDrawCallsPlay,
         fig.drawsPlayMax <= kGoalDrawCallsPlay);
    goal("draw calls, dialog frames max", fig.drawsDialogMax, "<=", kGoalDrawCallsDialog,
         fig.drawsDialogMax <= kGoalDrawCallsDialog);
    goal("allocations per tap, worst", double(tap.worst), "=", 0, tap.worst == 0);
    goal("allocations per steady frame, worst", double(steady.worst), "=", 0, steady.worst == 0);
    goal("allocations per spawn frame, worst", double(spawn.worst), "<=", double(kGoalAllocationsSpawn),
         spawn.worst <= kGoalAllocationsSpawn);
    goal("allocations showing the dialog, worst", double(dialogShown.worst), "<=", double(kGoalAllocationsDialog),
         dialogShown.worst <= kGoalAllocationsDialog);
    goal("first drawn frame, cold shader cache (ms)", run.firstFrameMs, "<=", kGoalFirstFrameMs,
         run.firstFrameMs >= 0 && run.firstFrameMs <= kGoalFirstFrameMs);
    goal("peak memory above a bare GL window (MB)", fig.aboveBareWindow, "<=", kGoalAboveBareWindowMegabytes,
         fig.aboveBareWindow >= 0 && fig.aboveBareWindow <= kGoalAboveBareWindowMegabytes);
}

void writeTaps(const char* path, const std::vector<double>& taps) {
    if (FILE* out = std::fopen(path, "w")) {
        for (double t : taps) std::fprintf(out, "%.6f\n", t);
        std::fclose(out);
    }
}

// The play frames' CPU median and p99 with Mesa's no-op driver, from this
// program run again; false when that run fails.
bool noopFigures(double seconds, double& median, double& p99) {
    const std::string answer =
        runSelf("--cpu-only", {"--seconds", std::to_string(seconds)}, {"GALLIUM_NOOP=1", "STAGE_LOG_LEVEL=error"});
    return std::sscanf(answer.c_str(), "%lf %lf", &median, &p99) == 2;
}

// Headless video and audio, quiet logs, and a folder of this process's own
// for the settings store and a cold driver shader cache; answers the folder.
std::filesystem::path prepareEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("STAGE_LOG_LEVEL")) stage::setMinLogLevel(stage::LogLevel::kWarning);

    // A settings store of its own, so the best score and sound switch of a player stay untouched.
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("bench_frame_" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    stage::FileUtils::getInstance()->setWritablePath(data.string());
    stage::AudioPlayer::getInstance()->setEffectsVolume(0);
    stage::AudioPlayer::getInstance()->setBackgroundMusicVolume(0);

    // A cold driver shader cache: a folder of its own, empty.
    setenv("MESA_SHADER_CACHE_DIR", (data / "shader-cache").string().c_str(), 1);

    return data;
}

}  // namespace

int main(int argc, char** argv) {
    StartUp start;
    start.mainMs = wallMs();
    // The launcher's heap policy (the bare window's too).
    stage::returnLargeBlocksAtOnce();
    Options options;
    if (int code = parseOptions(argc, argv, options); code >= 0) return code;
    const std::filesystem::path data = prepareEnvironment();

    stage::pinGraphicsDrivers();
    start.windowStartMs = wallMs();
    stage::SdlPlatform display;
    stage::SdlWindowOptions windowOptions;
    windowOptions.fitToScreen = false;
    windowOptions.vsync = false;
    if (!display.init(windowOptions)) {
        std::fprintf(stderr, "bench_frame: no GL ES 2 context: %s\n", SDL_GetError());
        return 1;
    }
    start.launchStartMs = wallMs();
    start.afterWindow = residentNow();
    BenchPlatform platform(display.getFrameSize(), &display);
    stage::Renderer renderer;
    stage::Director* director = stage::Director::getInstance();
    director->setPlatform(&platform);
    AppDelegate app(&renderer);
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "bench_frame: the game did not start\n");
        return 1;
    }
    srand48(1);
    if (stage::Scene* scene = director->getRunningScene()) {
        scene->addChild(WalkMark::create(&platform.walkStartCpu), std::numeric_limits<int>::min());
        scene->addChild(WalkMark::create(&platform.walkEndCpu), std::numeric_limits<int>::max());
    }
    start.launchEndMs = wallMs();
    start.afterLaunch = residentNow();

    const long frameCount = std::max(1L, long(options.seconds / kFrameSeconds + 0.5));
    RunTally run;
    run.frames.reserve(size_t(frameCount));
    Player player;
    for (long i = 0; i < frameCount && !director->isEnded(); ++i)
        playFrame(i, platform, renderer, player, run, start.mainMs);

    if (options.tapsOut) writeTaps(options.tapsOut, run.firstRunTaps);
    const Resident atEnd = residentNow();
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMegabytes = double(usage.ru_maxrss) / 1024.0;

    Figures fig = gatherFigures(run);
    if (options.cpuOnly) {
        std::printf("%.6f %.6f\n", percentile(fig.cpu, 0.5), percentile(fig.cpu, 0.99));
    } else {
        if (!noopFigures(options.seconds, fig.noopMedian, fig.noopP99))
            std::fprintf(stderr, "bench_frame: the no-op driver run gave no figures\n");
        printFrameTable(run, fig);
        printStartUp(run, start);
        // The same cold cache folder: the bare window compiles its shader as the game did.
        const double barePeak = bareWindowPeakMegabytes();
        fig.aboveBareWindow = barePeak > 0 ? peakMegabytes - barePeak : -1;
        std::printf(
            "peak resident memory: %.1f MB, %.1f above a bare GL window (its peak %.1f MB); resident after the "
            "window %.1f MB, %.1f anonymous; after launch %.1f, %.1f anonymous; at the end %.1f, %.1f anonymous\n",
            peakMegabytes, fig.aboveBareWindow, barePeak, start.afterWindow.total, start.afterWindow.anonymous,
            start.afterLaunch.total, start.afterLaunch.anonymous, atEnd.total, atEnd.anonymous);
        printGoals(run, fig);
    }

    director->setRenderer(nullptr);
    director->setPlatform(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return 0;
}
