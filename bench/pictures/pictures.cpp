// Resident memory of avatars whose stored pictures are hostile (small JPEG
// files whose frame header claims 8192 x 8192 pixels) beside one plain
// avatar, after every picture has been decoded (or refused) and shown.
//
//   bench_pictures plain|hostile [--count N]
//   bench_pictures particle FILE
//
// Prints one JSON line: the kind, the count, the bytes of the files, the
// resident and peak resident memory in MB; for a particle file, the time its
// loading (with its embedded picture) took and the memory after it.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Network/download/CAvatar.h"
#include "ScreenUtils.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "render/Image.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/ParticleSystem.h"

namespace {

// VmRSS or VmHWM of this process, in MB.
double statusMB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    }
    return -1;
}

// A JPEG of noise, `side` pixels square, with its frame header then claiming `claimed`.
std::string noiseJpeg(int side, int claimed, const std::string& scratch) {
    std::vector<uint8_t> rgba(size_t(side) * side * 4);
    uint32_t x = 99991;
    for (auto& byte : rgba) byte = uint8_t((x = x * 1103515245u + 12345u) >> 24);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    stage::Image image;
    image.initWithPixels(rgba.data(), side, side, true);
    const std::string jpg = scratch + "noise.jpg";
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image.getData(), side, side, 32, side * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SaveJPG(surface, jpg.c_str(), 90) == 0;
    if (surface) SDL_FreeSurface(surface);
    if (!saved) return {};
    std::ifstream in(jpg, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t i = 2; i + 9 < bytes.size(); ++i) {
        if (uint8_t(bytes[i]) == 0xFF && uint8_t(bytes[i + 1]) >= 0xC0 && uint8_t(bytes[i + 1]) <= 0xC2) {
            bytes[i + 5] = char(claimed >> 8), bytes[i + 6] = char(claimed & 0xFF);
            bytes[i + 7] = char(claimed >> 8), bytes[i + 8] = char(claimed & 0xFF);
            return bytes;
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "particle") == 0) {
        stage::setMinLogLevel(stage::LogLevel::kError);
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = stage::ParticleSystem::preloadFile(argv[2]);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("{\"kind\":\"particle\",\"loaded\":%s,\"ms\":%.1f,\"rssMB\":%.1f,\"peakMB\":%.1f}\n",
                    loaded ? "true" : "false", ms, statusMB("VmRSS:"), statusMB("VmHWM:"));
        return 0;
    }
    const bool hostile = argc > 1 && std::strcmp(argv[1], "hostile") == 0;
    int count = hostile ? 4 : 1;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--count") == 0) count = std::atoi(argv[i + 1]);
    stage::setMinLogLevel(stage::LogLevel::kError);

    char pattern[] = "/tmp/bench_pictures_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return 2;
    const std::string scratch = std::string(made) + "/";
    stage::FileUtils* files = stage::FileUtils::getInstance();
    files->setWritablePath(scratch);
    if (const char* root = std::getenv("TOBBLE_ASSETS")) files->setResourceRoot(root);
    ScreenUtils::share();

    const std::string picture = noiseJpeg(hostile ? 512 : 256, hostile ? 8192 : 256, scratch);
    if (picture.empty()) {
        std::fprintf(stderr, "bench_pictures: cannot make the picture\n");
        return 2;
    }
    std::vector<CAvatar*> avatars;
    for (int i = 0; i < count; ++i) {
        const std::string name = "player" + std::to_string(i);
        std::ofstream(scratch + name + ".jpg", std::ios::binary) << picture;
        CAvatar* avatar = CAvatar::create(name.c_str(), "http://127.0.0.1/unused", "");
        if (!avatar) return 2;
        avatar->retain();
        avatars.push_back(avatar);
    }
    stage::TextureCache* cache = stage::TextureCache::getInstance();
    while (cache->getPendingAsyncCount() > 0) {
        cache->processAsyncCompletions();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    cache->processAsyncCompletions();
    stage::AutoreleasePool::current().drain();
    int shownDownloaded = 0;
    for (CAvatar* avatar : avatars)
        shownDownloaded += avatar->getTexture() && avatar->getTexture()->getPixelsWide() != 0 &&
                           avatar->getLoadingPath().empty() && avatar->getTexture()->getPath().find(scratch) == 0;
    std::printf(
        "{\"kind\":\"%s\",\"avatars\":%d,\"fileBytes\":%zu,\"shownDownloaded\":%d,\"rssMB\":%.1f,\"peakMB\":%.1f}\n",
        hostile ? "hostile" : "plain", count, picture.size() * size_t(count), shownDownloaded, statusMB("VmRSS:"),
        statusMB("VmHWM:"));
    for (CAvatar* avatar : avatars) avatar->release();
    std::system(("rm -rf '" + scratch + "'").c_str());
    return 0;
}
