// The program's entry: the framework starts and runs the application object.
#include "platform/window.h"

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
