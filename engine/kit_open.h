// Opening a database object as the class the caller needs.
#pragma once

#include "kit/kit.h"

// Opens the object of `id` and casts it to T; a failed cast raises the kit's
// "Not that kind of class".
template <class T>
OdSmartPtr<T> OpenObjectAs(const OdDbObjectId& id, OdDb::OpenMode mode)
{
    OdSmartPtr<T> object = T::cast(id.openObject(mode));
    if (object.isNull())
        throw OdError(eNotThatKindOfClass);
    return object;
}
