#ifndef HVFW_APP_EXITREASON_H
#define HVFW_APP_EXITREASON_H

namespace hvfw {

// How a scene ended. Reasons 0 to 6 pick a column of the scene record's next ids;
// reason 7 has none.
struct ExitReason {
    enum eExitReason {
        eBack = 0,
        eLeave = 1,
        eFinished = 2,
        eFinishedNoneCorrect = 3,
        eUnused = 4,
        eMenuBack = 5,
        eSideTrip = 6,
        eLeaveWithoutChange = 7,
    };
    static const unsigned kColumns = 7;
};

} // namespace hvfw

#endif
