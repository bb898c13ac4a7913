/*
 * Builds the process's single atlas dictionary store on first use.
 */
#include "Libs/TavAnimation/display/PListCache.h"

PListCache::Dictionaries& PListCache::shared() {
    static Dictionaries dictionaries;
    return dictionaries;
}
