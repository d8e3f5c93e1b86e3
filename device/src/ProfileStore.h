#pragma once
// A player's profile file: <root>/Players/<id>/Profile.txt, lines "grade=N" and
// "badge=N". Unknown or damaged lines are skipped on reading, and a file that is not
// wholly in that form is reported; anything but a plain file there (a pipe, a folder)
// reads as a new profile, with a report.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace device {

class ProfileStore {
public:
    struct Profile {
        int grade = 255;
        std::vector<uint32_t> badges;
        // The file is there but could not be read whole (too large, unreadable): a
        // write would lose what it holds, so none is made.
        bool unread = false;
    };

    // Held around a read-change-write of a profile.
    static std::mutex& Mutex();
    static Profile Read(int32_t player);
    // Written atomically; false when it could not be stored, or was read unread.
    static bool Write(int32_t player, const Profile& profile);

private:
    static std::string Path(int32_t player);
    // Takes one line into p; false for a line that is no grade or badge record.
    static bool ReadLine(const std::string& line, Profile& p);
    static void ReportDamage(const std::string& path, const std::string& text, size_t lines, size_t unreadable,
                             const Profile& p);
};

} // namespace device
