#include "engine/core/Path.h"

#include "engine/core/GameHost.h"
#include "engine/core/StreamName.h"

namespace hv {

namespace {

// Whole units to 16.16, wrapping like the device's shift.
Fixed FromWholeUnits(int32_t n)
{
    return Fixed::FromRaw(static_cast<int32_t>(static_cast<uint32_t>(n) << 16));
}

// Words left in the stream's buffer, to keep a damaged count from reserving
// more than the text could hold; 0 when the stream cannot tell.
size_t CharsLeft(std::istream& in)
{
    std::streamsize n = in.rdbuf() != nullptr ? in.rdbuf()->in_avail() : 0;
    return n > 0 ? static_cast<size_t>(n) : 0;
}

Vector2 Lerp(Vector2 const& a, Vector2 const& b, Fixed f)
{
    return Vector2(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
}

} // namespace

Path::Path() = default;
Path::~Path() = default;

bool Path::Read(std::istream& in)
{
    int32_t count = 0;
    if (!(in >> count))
        return false;
    if (count > 0) {
        // Each point takes at least six words of two characters.
        size_t fits = CharsLeft(in) / 12;
        m_points.reserve(static_cast<size_t>(count) < fits ? static_cast<size_t>(count) : fits);
        for (int32_t i = 0; i < count; ++i) {
            int32_t w[6];
            for (int32_t& word : w)
                if (!(in >> word))
                    return false;
            SplinePoint p;
            p.m_vPosition = Vector2(FromWholeUnits(w[0]), FromWholeUnits(w[1]));
            p.m_vDirection = Vector2(FromWholeUnits(w[2]), FromWholeUnits(w[3]));
            p.m_rValue = FromWholeUnits(w[4]);
            p.m_rLength = FromWholeUnits(w[5]);
            m_points.push_back(p);
        }
    }

    int32_t triggers = 0;
    if (!(in >> triggers))
        return false;
    for (int32_t i = 0; i < triggers; ++i) {
        int32_t parameter = 0;
        uint32_t id = 0;
        if (!(in >> parameter >> id))
            return false;
        TriggerPoint t = { FromWholeUnits(parameter), id };
        m_triggers.push_back(t);
    }
    return true;
}

char const* Path::Validate() const
{
    if (m_points.empty())
        return "no points";
    if (m_points.front().m_rLength != Fixed())
        return "first length is not 0";
    for (size_t i = 1; i < m_points.size(); ++i)
        if (m_points[i].m_rLength < m_points[i - 1].m_rLength)
            return "lengths decrease";
    return nullptr;
}

bool Path::Initialise(std::istream& in)
{
    m_points.clear();
    m_triggers.clear();
    // The whole path is consumed before it is judged, so that a bad path
    // leaves the stream at the next path's words.
    char const* fault = Read(in) ? Validate() : "truncated or malformed";
    if (fault == nullptr)
        return true;
    StreamName::Diagnostic(in, "Path: %s; the path is left empty", fault);
    m_points.clear();
    m_triggers.clear();
    return false;
}

Fixed Path::GetArcLength() const
{
    return m_points.empty() ? Fixed() : m_points.back().m_rLength;
}

void Path::CheckTiggers(Fixed)
{
    for (TriggerPoint const& trigger : m_triggers)
        (void)trigger;
}

void Path::Interpolate(Fixed t, Vector2& position, Vector2& direction, Fixed& value, Fixed& length)
{
    if (m_points.empty()) {
        position = Vector2();
        direction = Vector2();
        value = Fixed();
        length = Fixed();
        return;
    }

    Fixed const total = GetArcLength();
    Fixed const s = t * total;
    CheckTiggers(s);

    SplinePoint const* result = nullptr;
    if (s <= Fixed())
        result = &m_points.front();
    else if (s >= total)
        result = &m_points.back();
    if (result != nullptr) {
        position = result->m_vPosition;
        direction = result->m_vDirection;
        value = result->m_rValue;
        length = result->m_rLength;
        return;
    }

    // Bisection over the lengths; validation guarantees the first is 0 < s
    // and the last is > s, so the segment a <= s < b exists.
    size_t lo = 0;
    size_t hi = m_points.size() - 1;
    for (;;) {
        size_t mid = lo + (hi - lo) / 2;
        if (s < m_points[mid].m_rLength) {
            hi = mid;
        } else {
            lo = mid;
            if (s < m_points[mid + 1].m_rLength)
                break;
        }
    }
    SplinePoint const& a = m_points[lo];
    SplinePoint const& b = m_points[lo + 1];
    Fixed const f = (s - a.m_rLength) / (b.m_rLength - a.m_rLength) + Fixed(1) / total;

    position = Lerp(a.m_vPosition, b.m_vPosition, f);
    direction = Lerp(a.m_vDirection, b.m_vDirection, f);
    value = a.m_rValue + (b.m_rValue - a.m_rValue) * f;
    length = a.m_rLength + (b.m_rLength - a.m_rLength) * f;
}

Vector2 Path::Interpolate(Fixed t)
{
    Vector2 position;
    Vector2 direction;
    Fixed value;
    Fixed length;
    Interpolate(t, position, direction, value, length);
    return position;
}

Fixed Path::GetParameterAtConstantSpeed(Fixed time, Fixed speed) const
{
    // Without a host the engine's default of one tick per frame holds.
    uint8_t ticks = GameHost::s_pGameHost != nullptr ? GameHost::s_pGameHost->ticksPerFrame : 1;
    Fixed const frame = Fixed(static_cast<int32_t>(ticks)) * Fixed::FromRaw(0x444);
    // A zero length or frame divides to 0 rather than trapping.
    return ((time * speed) / frame) / GetArcLength();
}

Fixed Path::GetParameterWithEaseInOut(Fixed time, Fixed speed) const
{
    Fixed const u = GetParameterAtConstantSpeed(time, speed);
    return (Fixed::FromRaw(0x11999) - cos(u * Fixed(180))) / Fixed(2);
}

Fixed Path::GetParameterWithSuddenInOut(Fixed time, Fixed speed) const
{
    Fixed const u = GetParameterAtConstantSpeed(time, speed);
    return Fixed(2) * u - GetParameterWithEaseInOut(time, speed);
}

} // namespace hv
