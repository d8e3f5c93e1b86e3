#ifndef TESTS_SUPPORT_MKTITLE_EXTRASSANDBOXCANVASART_H
#define TESTS_SUPPORT_MKTITLE_EXTRASSANDBOXCANVASART_H

#include <string>

namespace mktitle {

// The extras sandbox's paint page: the brush pattern "Textures/CanvasPattern.tex"
// (16 x 16 RGBA, opaque and translucent texels) and the labelled stamp "CanvasStamp"
// (one sequence "Stamp" of three frames, each with the default bounds rectangle).
bool WriteExtrasSandboxCanvas(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
