/*
 * A new node starts with no links and a default position.
 */
#include "src/common/activity/minigames/a3/A3Node.h"

namespace game {

A3Node::A3Node() : m_pNext(nullptr), m_pPrevious(nullptr), m_Position() {}

A3Node::~A3Node() {}

} // namespace game
