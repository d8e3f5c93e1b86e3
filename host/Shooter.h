#ifndef HOST_SHOOTER_H
#define HOST_SHOOTER_H

#include <string>
#include <utility>

namespace host {

// Writes what the display shows as PNG files in one folder; does nothing without one.
class Shooter {
public:
    explicit Shooter(std::string dir) : m_dir(std::move(dir)) {}
    bool Enabled() const { return !m_dir.empty(); }
    int Count() const { return m_count; }
    const std::string& Folder() const { return m_dir; }
    // Writes <folder>/<name>.png; a failure is reported and not counted.
    void Take(const std::string& name);

private:
    std::string m_dir;
    int m_count = 0;
};

} // namespace host

#endif
