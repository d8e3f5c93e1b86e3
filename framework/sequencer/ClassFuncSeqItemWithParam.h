#ifndef HVFW_SEQUENCER_CLASSFUNCSEQITEMWITHPARAM_H
#define HVFW_SEQUENCER_CLASSFUNCSEQITEMWITHPARAM_H

#include "framework/sequencer/SequencerItem.h"

namespace hvfw {

// The thunk a ClassFuncSeqItemWithParam calls: M(value) on the object seen as a T.
template <class T, class P, void (T::*M)(P)>
void ClassFuncWithParam(void* object, P value)
{
    (static_cast<T*>(object)->*M)(value);
}

// Calls one member function once with the value stored when the item was built (a
// reference parameter stays a reference).
template <class P>
class ClassFuncSeqItemWithParam : public SequencerItem {
public:
    typedef void (*Function)(void*, P);

    ClassFuncSeqItemWithParam(Function function, void* object, P param, uint32_t id = 0)
        : SequencerItem(id), m_pFunction(function), m_pObject(object), m_Param(param)
    {
    }

    bool Update(uint32_t /*dt*/) override
    {
        m_pFunction(m_pObject, m_Param);
        return false;
    }

private:
    Function m_pFunction;
    void* m_pObject;
    P m_Param;
};

} // namespace hvfw

#endif
