#ifndef TESTS_SUPPORT_CONTENT_ADDONPACKAGEWRITER_H
#define TESTS_SUPPORT_CONTENT_ADDONPACKAGEWRITER_H

#include <string>

// Writes an add-on package as the device installs it for a player: a folder with its
// "meta.inf" and a "Files" folder whose files the title finds ahead of its own.
namespace content {

// A package id whose characters 16 to 21 are the six-character key the title asks for.
std::string AddOnPackageId(std::string const& key);

// folder/meta.inf naming the key, and folder/Files. False when either cannot be made.
bool WriteAddOnPackage(std::string const& folder, std::string const& key, std::string& error);

} // namespace content

#endif
