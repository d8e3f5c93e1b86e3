/*
 * Formats a wall body as words: name, id, kind, the line value only for kind 1, then the shape
 * count.
 */
#include "tests/support/content/LevelElementsWriter.h"

#include <sstream>

namespace content {

std::string LevelElements::WallText(LevelWall const& wall)
{
    std::ostringstream out;
    out << wall.name << ' ' << wall.id << ' ' << wall.kind;
    if (wall.kind == 1)
        out << ' ' << wall.lineValue;
    out << ' ' << wall.shapes.size();
    for (std::vector<LevelPoint> const& shape : wall.shapes) {
        // Each shape starts a new line with its point count, followed by x y pairs.
        out << '\n' << shape.size();
        for (LevelPoint const& p : shape)
            out << ' ' << p.first << ' ' << p.second;
    }
    return out.str();
}

} // namespace content
