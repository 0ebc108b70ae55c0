#include <cstdio>

int main()
{
    std::puts("Quorvane PDF to DWG Converter: the dialog is not built yet.");
    return 0;
}
