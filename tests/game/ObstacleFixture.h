#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "BaseEntity.h"
#include "GameGlobals.h"
#include "base/AutoreleasePool.h"
#include "io/FileUtils.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/Image.h"
#include "run/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace obstacle_test {

// Side of the square test pictures, so the sizes the obstacles set are
// always a scale of a known content size.
constexpr int kRingPicture = 100;
constexpr int kDotPicture = 20;
constexpr int kBarPictureWide = 50;
constexpr int kBarPictureHigh = 20;

// A folder of plain test pictures under the names the obstacles load, made
// once per process (and removed at exit); put first in the search paths by
// the fixture.
inline const std::string& pictureFolder() {
    struct Folder {
        std::filesystem::path root;
        std::string path;
        Folder() {
            root = std::filesystem::temp_directory_path() / ("obstacle_pictures_" + std::to_string(::getpid()));
            std::filesystem::create_directories(root / "480_800");
            write("circle.png", kRingPicture, kRingPicture);
            write("blackCircle.png", kDotPicture, kDotPicture);
            write("Progressbar50.png", kBarPictureWide, kBarPictureHigh);
            path = root.string() + "/";
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
        void write(const char* name, int w, int h) const {
            stage::Image picture;
            picture.initWithColor(w, h, 255, 255, 255, 255);
            picture.saveToPNG((root / "480_800" / name).string());
        }
    };
    static const Folder folder;
    return folder.path;
}

// A running 480 x 800 scene with the moving layer `world` in it, the test
// pictures found first, and a ball 20 across.
class ObstacleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        stage::FileUtils* files = stage::FileUtils::getInstance();
        savedSearchPaths = files->getSearchPaths();
        std::vector<std::string> paths{pictureFolder()};
        paths.insert(paths.end(), savedSearchPaths.begin(), savedSearchPaths.end());
        files->setSearchPaths(paths);
        director->reset();
        director->setPlatform(&platform);
        director->setDesignResolutionSize(480, 800, stage::ResolutionPolicy::kFixedWidth);
        scene = stage::Scene::create();
        director->runWithScene(scene);
        world = stage::Node::create();
        scene->addChild(world);
        WIDTH = 20;
    }
    void TearDown() override {
        for (BaseEntity* entity : owned) {
            entity->remove();
            delete entity;
        }
        owned.clear();
        director->reset();
        stage::AutoreleasePool::current().drain();
        stage::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
    }

    // Keeps `entity` until the test ends (removed and deleted then).
    template <class T>
    T* keep(T* entity) {
        owned.push_back(entity);
        return entity;
    }

    float W() const { return director->getVisibleSize().width; }

    stage::Director* director = stage::Director::getInstance();
    stage::HeadlessPlatform platform;
    stage::Scene* scene = nullptr;
    stage::Node* world = nullptr;
    std::vector<BaseEntity*> owned;
    std::vector<std::string> savedSearchPaths;
};

// A point `dist` from (cx, cy) in the direction `degrees` clockwise from
// straight down (true geometry, pi not rounded).
inline stage::Point around(float cx, float cy, float dist, double degrees) {
    const double a = degrees * M_PI / 180;
    return stage::Point(static_cast<float>(cx - std::sin(a) * dist), static_cast<float>(cy - std::cos(a) * dist));
}

}  // namespace obstacle_test
