/*
 * Fills the archery clip table from a fixed list of clip ids in entry order.
 */
#include "src/common/activity/minigames/a2/A2Dialogue.h"

namespace game {

namespace {

char const* const kArcheryClips[A2Dialogue::kCount] = {
    "KVNAVS0089", "KVNAVS0109", "KVNAVS0110", "KVNAVS0111", "KVNAVS0093",  "KVNAVS0112", "KVNAVS0095",
    "KVNAVS0113", "KVNAVS0114", "KVNAVS0114b", "KVNAVS0115", "KVNAVS0098", "KVHRVS0101", "KVHRVS0001",
    "KVHRVS0110", "KVHRVS0009", "KVHRVS0003", "KVHRVS0112", "KVHRVS0113", "KVHRVS0114", "KVHRVS0115",
    "KVHRVS0116", "KVHRVS0117", "KVHR0311",   "KVHR0312",   "KVNAVS0116", "KVNAVS0117", "KVNA1056",
    "KVNA1057",   "KVNA1058",   "KVNA1059",   "KVNA1060",   "KVNA1061",   "KVNA1062",   "KVNA1063",
};

} // namespace

A2Dialogue::A2Dialogue()
{
    // The list has exactly kCount entries, so every slot of m_asClips gets an id.
    for (uint32_t i = 0; i < kCount; ++i)
        m_asClips[i] = kArcheryClips[i];
}

} // namespace game
