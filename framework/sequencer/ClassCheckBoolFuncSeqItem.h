#ifndef HVFW_SEQUENCER_CLASSCHECKBOOLFUNCSEQITEM_H
#define HVFW_SEQUENCER_CLASSCHECKBOOLFUNCSEQITEM_H

#include "framework/sequencer/SequencerItem.h"

namespace hvfw {

// The thunk a ClassCheckBoolFuncSeqItem polls: the answer of M on the object as a T.
template <class T, bool (T::*M)()>
bool ClassReturnFunc(void* object)
{
    return (static_cast<T*>(object)->*M)();
}

template <class T, bool (T::*M)() const>
bool ClassReturnFunc(void* object)
{
    return (static_cast<T const*>(object)->*M)();
}

// Asks a member function every frame: until it answers true (until-true set), or as
// long as it answers true (clear).
class ClassCheckBoolFuncSeqItem : public SequencerItem {
public:
    typedef bool (*Function)(void*);

    ClassCheckBoolFuncSeqItem(Function function, void* object, bool untilTrue, uint32_t id = 0);

    bool Update(uint32_t dt) override;

private:
    Function m_pFunction;
    void* m_pObject;
    uint8_t m_bUntilTrue;
};

} // namespace hvfw

#endif
