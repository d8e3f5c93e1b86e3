#ifndef GAME_A4_A4DIALOGUE_H
#define GAME_A4_A4DIALOGUE_H

#include <string>

namespace game {

// The labelled-diagram activity's voice clips, in the order the rounds number them.
struct A4Dialogue {
    A4Dialogue();
    ~A4Dialogue();

    std::string m_htpIntro;
    std::string m_htpShowTail;
    std::string m_htpYourTurn;
    std::string m_htpWellDone;
    std::string m_htpGrab;
    std::string m_htpEnd;
    std::string m_correct1;
    std::string m_correct2;
    std::string m_correct3;
    std::string m_wrong1;
    std::string m_wrong2;
    std::string m_wrong3;
    std::string m_wrong4;
    std::string m_hintLabels1;
    std::string m_hintLabels2;
    std::string m_hintImages1;
    std::string m_hintImages2;
    std::string m_introObject;
    std::string m_introLifeCycle;
    std::string m_introCycle;
    std::string m_introWaterCycle;
    std::string m_introLifeCycleEnd;
    std::string m_introCycleEnd;
    std::string m_introHorse;
};

// The activity's sound effects; their owners fill them (see A4FillSfx).
struct A4Sfx {
    std::string m_limitSfx;
    std::string m_correctAnswerSfx;
    std::string m_wrongAnswerSfx;
    std::string m_hintButtonSfx;
    std::string m_deadClickSfx;
    std::string m_sparkleSfx;
    std::string m_fanfareSfx;
    std::string m_snapbackSfx;
    std::string m_defaultClickSfx;
};

// Sets the nine names in order; called by each owner's constructor.
void A4FillSfx(A4Sfx& sfx);

} // namespace game

#endif
