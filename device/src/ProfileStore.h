#pragma once
// A player's profile file: <root>/Players/<id>/Profile.txt, lines "grade=N" and
// "badge=N". Unknown or damaged lines are skipped on reading, and a file that is not
// wholly in that form is reported, naming its bad lines; anything but a plain file there
// (a pipe, a folder) reads as a new profile, with a report. A rewrite that would drop
// lines (unreadable ones, a grade read over) first keeps the old file whole beside it.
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
        // The file holds lines a rewrite from what was read would drop: it is kept
        // aside, under a name of its own, before it is rewritten.
        bool keepAside = false;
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
    struct Damage {
        size_t lines = 0;                 // lines that are not blank
        std::vector<size_t> unreadable;   // line numbers, from 1
        std::vector<std::string> texts;   // of the first unreadable lines
        std::vector<size_t> grades;       // the lines that give a grade
    };
    static void ReportDamage(const std::string& path, const std::string& text, const Damage& damage,
                             const Profile& p);
    // Keeps the file at path whole under the first free "<path>.damaged",
    // "<path>.damaged-2"...: linked there, or copied where links are refused. The name
    // it took, or "" (with why set) when neither could be made.
    static std::string KeepAside(const std::string& path, std::string& why);
};

} // namespace device
