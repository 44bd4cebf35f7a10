#include "configuration_general.h"

Configuration_General::Configuration_General(QWidget *parent) : QWidget(parent)
{
}
