/*
 * Only names the step "pista" for the undo stack; the command changes nothing until the stack
 * calls redo().
 */
#include "plavetta/SetClueCommand.h"

namespace bv {

SetClueCommand::SetClueCommand(size_t answer, QString before, QString after, Apply apply, QUndoCommand* parent)
    : QUndoCommand(parent), answer_(answer), before_(std::move(before)), after_(std::move(after)), apply_(std::move(apply)) {
    setText(QStringLiteral("pista"));
}

}  // namespace bv
