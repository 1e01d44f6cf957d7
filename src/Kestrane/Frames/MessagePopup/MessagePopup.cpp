#include "MessagePopup.h"

MessagePopup::MessagePopup(QWidget *parent)
    : QMenu(parent)
{
}
