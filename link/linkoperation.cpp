#include "link/linkoperation.h"

LinkOperation::LinkOperation(QString incompleteText, Reporting reporting, QObject *parent)
    : QObject(parent), incompleteText(std::move(incompleteText)), reporting(reporting)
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

void LinkOperation::Fail(const QString &reason)
{
    if (end())
        emit Failed(reason);
}
