#pragma once

// The busy cursor over the whole application while an operation of the
// interface thread runs (hanging, treating, capturing, saving a large
// picture): the user sees the click was taken. Nests; put back when the
// guard ends, however the operation ends.
class CurseurOccupe final
{
public:
    CurseurOccupe();
    ~CurseurOccupe();
    CurseurOccupe(const CurseurOccupe &) = delete;
    CurseurOccupe &operator=(const CurseurOccupe &) = delete;
};
