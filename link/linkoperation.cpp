/*
 * An operation ends once. Finish and Fail both go through end, so only the first of them emits,
 * and the object then deletes itself later.
 */
#include "link/linkoperation.h"

LinkOperation::LinkOperation(OperationKind kind, Reporting reporting, QObject *parent)
    : QObject(parent), kind(kind), reporting(reporting)
{
}

bool LinkOperation::end()
{
    if (ended)
        return false;
    ended = true;
    deleteLater();
    return true;
}

void LinkOperation::Finish()
{
    if (end())
        emit Finished();
}

void LinkOperation::Fail(LinkFailure reason)
{
    if (end())
        emit Failed(reason);
}
