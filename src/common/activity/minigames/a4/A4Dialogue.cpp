/*
 * Holds the diagram activity's fixed clip names. The constructor stores one voice-clip identifier
 * per member. A4FillSfx writes the nine sound-effect names into an A4Sfx. Both only set strings;
 * their owners play them.
 */
#include "src/common/activity/minigames/a4/A4Dialogue.h"

namespace game {

A4Dialogue::A4Dialogue()
    : m_htpIntro("KVNAVS0089"), m_htpShowTail("KVNAVS0135"), m_htpYourTurn("KVNAVS0136"), m_htpWellDone("KVNAVS0138"),
      m_htpGrab("KVNAVS0137"), m_htpEnd("KVNAVS0098"), m_correct1("KVNAVS0093"), m_correct2("KVNAVS0034"),
      m_correct3("KVNAVS0179"), m_wrong1("KVNAVS0181"), m_wrong2("KVNAVS0182"), m_wrong3("KVNAVS0183"),
      m_wrong4("KVNAVS0184"), m_hintLabels1("KVNAVS0189"), m_hintLabels2("KVNAVS0190"), m_hintImages1("KVNAVS0189b"),
      m_hintImages2("KVNAVS0190b"), m_introObject("KVNAVS0139"), m_introLifeCycle("KVNAVS0142"),
      m_introCycle("KVNA0527"), m_introWaterCycle("KVNA0524"), m_introLifeCycleEnd("KVNAVS0143"),
      m_introCycleEnd("KVNA0528"), m_introHorse("KVNA0058")
{
}

A4Dialogue::~A4Dialogue() = default;

// Every field is overwritten, so calling this again on a filled A4Sfx leaves the same names.
void A4FillSfx(A4Sfx& sfx)
{
    sfx.m_limitSfx = "h_QUIL_LimitSfx_6";
    sfx.m_correctAnswerSfx = "h_QUIL_CorrectAnswerSfx_6";
    sfx.m_wrongAnswerSfx = "h_QUIL_WrongAnswerSfx_6";
    sfx.m_hintButtonSfx = "h_QUIL_HintButtonSfx_6";
    sfx.m_deadClickSfx = "h_QUIL_DeadClickSfx_6";
    sfx.m_sparkleSfx = "SFX_PinTailSparkle";
    sfx.m_fanfareSfx = "SFX_PTTFanfare";
    sfx.m_snapbackSfx = "SFX_PTTSnapback";
    sfx.m_defaultClickSfx = "h_QUIL_DefaultClickSfx_6";
}

} // namespace game
