#ifndef GAME_SHELL_KESTRANENUMBERTOVO_H
#define GAME_SHELL_KESTRANENUMBERTOVO_H

#include <string>

#include <boost/shared_ptr.hpp>

namespace game {

// Says a number as the clip id of the series its strategy picks. Copies share the
// strategy.
class KestraneNumberToVO {
public:
    class VOStrategy {
    public:
        virtual std::string NumberToString(int n) const = 0;

    protected:
        // Only the shared pointer deletes a strategy, as the class it was made with.
        ~VOStrategy() = default;
    };

    explicit KestraneNumberToVO(boost::shared_ptr<VOStrategy> strategy);

    // Empty when no clip says the number (and, with a diagnostic, without a strategy).
    std::string GetVO(int n) const;

private:
    boost::shared_ptr<VOStrategy> m_pStrategy;
};

} // namespace game

#endif
