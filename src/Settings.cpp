#include "platform/Application.h"
#include "template/Program.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    return RunSettings(app);
}
