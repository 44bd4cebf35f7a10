#include "info.h"

Info::Info(QWidget *parent) : QWidget(parent)
{
}
