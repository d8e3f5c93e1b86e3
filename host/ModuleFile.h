#ifndef HOST_MODULEFILE_H
#define HOST_MODULEFILE_H

#include <string>

namespace host {

// Looks a module file over before the loader maps it: a plain file, a shared object
// of this machine's word size and byte order, and every part the loader maps or the
// file's tables name lying within the file. The loader maps the file's pages as they
// stand, and touching a page past the end of a cut file kills the process with no
// word, so a truncated module must be refused here. False, with the reason in why.
bool CheckModuleFile(const std::string& path, std::string& why);

} // namespace host

#endif
