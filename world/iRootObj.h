// SPDX-License-Identifier: GPL-3.0-or-later
// iRootObj: root of the game-object classes, with a type query in place of run-time type information.
#pragma once

// A class's type token is the address of a private object of that class; only its identity matters.
using iTypeToken = const void*;

class iMapCnst;
class iMapObj;

class iRootObj
{
public:
    virtual ~iRootObj() = default;
    // The object itself when it answers for the token, else null.
    virtual iRootObj* Cast(iTypeToken token)
    {
        static_cast<void>(token);
        return nullptr;
    }
    const iRootObj* Cast(iTypeToken token) const { return const_cast<iRootObj*>(this)->Cast(token); }

    // The two families of objects on the map's object layer, whatever their kind: heroes, items, events and
    // monsters are map objects, castles and visitable and ownable constructions are constructions.
    virtual iMapObj* AsMapObj() { return nullptr; }
    virtual iMapCnst* AsMapCnst() { return nullptr; }
    const iMapObj* AsMapObj() const { return const_cast<iRootObj*>(this)->AsMapObj(); }
    const iMapCnst* AsMapCnst() const { return const_cast<iRootObj*>(this)->AsMapCnst(); }
};

// Gives Self its own type token and a Cast that answers that token only (a query with a base class's
// token answers null), as the template classes do.
template <class Self, class Base> class iTypedObj : public Base
{
public:
    using Base::Base;
    static iTypeToken TypeToken()
    {
        static const char token = 0;
        return &token;
    }
    iRootObj* Cast(iTypeToken token) override { return token == TypeToken() ? this : nullptr; }
    using Base::Cast;
};

// Gives Self its own type token; a query with another token goes on to the base class, so the object also
// answers for every class it derives from, as the map objects do.
template <class Self, class Base> class iDerivedObj : public Base
{
public:
    using Base::Base;
    static iTypeToken TypeToken()
    {
        static const char token = 0;
        return &token;
    }
    iRootObj* Cast(iTypeToken token) override { return token == TypeToken() ? this : Base::Cast(token); }
    using Base::Cast;
};

// The object as a T when it answers for T's token, else null.
template <class T> T* DynamicCast(iRootObj* obj)
{
    return obj ? static_cast<T*>(obj->Cast(T::TypeToken())) : nullptr;
}
template <class T> const T* DynamicCast(const iRootObj* obj)
{
    return obj ? static_cast<const T*>(obj->Cast(T::TypeToken())) : nullptr;
}
