/*
 * Supplies a fixed home directory, relative to the process's working directory.
 */
#include "CCFileUtilsEx.h"

std::string CCFileUtilsEx::getHomeDirectory() {
    return "./";
}
