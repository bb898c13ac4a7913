// assetgen <assets folder>: writes every file of the game that the project makes
// itself (bitmap fonts, toast plate, the game's pictures and particle files, shaders,
// sounds, music, strings files). The same inputs give the same bytes on every run.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "AppIcons.h"
#include "AssetWriter.h"
#include "AtlasPages.h"
#include "AvatarPicture.h"
#include "AvatarPlaceholder.h"
#include "ButtonPictures.h"
#include "DialogPictures.h"
#include "FontBaker.h"
#include "GalleryPictures.h"
#include "HeroSkeleton.h"
#include "Music.h"
#include "ParticleFiles.h"
#include "PlayPictures.h"
#include "ShaderFiles.h"
#include "SoundEffects.h"
#include "SplashPicture.h"
#include "StringsTable.h"
#include "ToastPlate.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output assets folder>\n", argc > 0 ? argv[0] : "assetgen");
        return 2;
    }
    using namespace assetgen;
    AssetWriter writer(argv[1]);

    std::vector<StringEntry> strings = stringEntries();
    writeStringsFiles(writer, strings);
    std::vector<char32_t> extra = extraCodepoints(strings);
    for (const FontRecipe& recipe : fontTable()) bakeFont(writer, recipe, extra);
    bakeFont(writer, toastFont(), extra);
    writeToastPlate(writer);
    writePlayPictures(writer);
    writePlayButtons(writer);
    writeDialogPictures(writer);
    writeDigitPictures(writer);
    writeSplashPicture(writer);
    writeDefaultAvatar(writer);
    writeAvatarPlaceholder(writer);
    writeHeroSkeleton(writer);
    writeGalleryPictures(writer);
    writeAtlasPages(writer);
    writeParticleFiles(writer);
    writeShaderFiles(writer);
    writeSoundEffects(writer);
    writeIntroMusic(writer);
    writeAppIcons(writer);

    for (const std::string& rel : writer.written()) {
        std::error_code ec;
        auto size = std::filesystem::file_size(std::filesystem::path(argv[1]) / rel, ec);
        std::printf("%10llu  %s\n", ec ? 0ULL : static_cast<unsigned long long>(size), rel.c_str());
    }
    if (!writer.ok()) {
        std::fprintf(stderr, "assetgen: failed\n");
        return 1;
    }
    return 0;
}
