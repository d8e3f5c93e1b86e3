#pragma once
// The current player's milestone list: names of milestones reached, kept in
// <root>/Players/<id>/Milestones.txt, one name per line, in the order added.
#include <glibmm/ustring.h>
#include <vector>

class CMilestones {
public:
    static CMilestones* Instance();

    // The names reached so far; empty for no player.
    std::vector<Glib::ustring> Get() const;
    // Adds a name (kept once). False for no player, an empty name or a name holding a
    // line break or a NUL, or when the list cannot be stored.
    bool Add(Glib::ustring const& name);

private:
    CMilestones() {}
};
