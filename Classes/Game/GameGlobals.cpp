/*
 * Holds the two mutable globals that the game's collision tests read.
 */
#include "GameGlobals.h"

float RATE = 0.86f;
float WIDTH = 0;
