#ifndef TESTS_SUPPORT_MKTITLE_MUMSPRIDEART_H
#define TESTS_SUPPORT_MKTITLE_MUMSPRIDEART_H

#include <string>

namespace mktitle {

// The bedroom story's own content: the handheld's Hint-button picture
// ("TarvexHintButton", anchored at "Origin") and every line and sound of the mother
// bear's quest, each a short tone of its own pitch so a listener can tell them apart
// (files another writer has already made are left as they are).
bool WriteMumsPrideContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
