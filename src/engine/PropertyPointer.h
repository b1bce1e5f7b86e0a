#pragma once
#include "engine/Property.h"
#include "engine/RegisteredClass.h"

// A pointer field that may only hold objects of one class (pClass) or null.
// Text: the object's resource name when it has one, else its address as
// "%08lx", or "NULL"; from text, a resource name, or 0 for null.
class PropertyPointer : public Property {
public:
    // A field of type QelBase* restricted to the class given.
    PropertyPointer(std::string name, int flags, QelBase** pValue, const RuntimeClassRecord* pClass);
    // A field of a registered object type; its class is the field's type.
    template <class T>
    PropertyPointer(std::string name, int flags, T** field)
        : Property(std::move(name), flags), pValue(field), pClass(&T::classRecord), read(&readField<T>),
          write(&writeField<T>)
    {
        static_assert(std::is_base_of_v<QelBase, T> && registration::answersOwnRecord<T>,
                      "the pointed class is a registered engine object class");
    }

    const RuntimeClassRecord* getClass() const override;
    void serialize(Packet* packet) override;
    std::string toString() const override;
    void fromString(const std::string& text) override;
    // "NULL", or the class name followed by the object id.
    std::string describe() const override;
    // Stores the object into the field; an object of another class than pClass
    // is stored as null.
    virtual void setValue(QelBase* object);

    QelBase* getValue() const { return read(pValue); }
    bool accepts(const QelBase* object) const;

    static const RuntimeClassRecord classRecord;

    void* pValue;
    const RuntimeClassRecord* pClass;

private:
    template <class T> static QelBase* readField(void* field) { return *static_cast<T**>(field); }
    template <class T> static void writeField(void* field, QelBase* object)
    {
        *static_cast<T**>(field) = static_cast<T*>(object);
    }

    QelBase* (*read)(void* field);
    void (*write)(void* field, QelBase* object);
};
