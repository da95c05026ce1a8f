// The about-window stand-in's plain-text picture of a shown about box, and
// where it goes (see AboutWindowFactory.h: MOLTRAVO_ABOUT_OUTPUT).
#pragma once

#include <string>

#include "moltravo/AboutWindowRecorder.h"

namespace moltravo {

// The box as UTF-8 lines, each ending in a line feed.
std::string RenderAboutText(const ShownDialog& shown);

// Writes `text` to where MOLTRAVO_ABOUT_OUTPUT points, if anywhere.
void WriteAboutText(const std::string& text);

}  // namespace moltravo
