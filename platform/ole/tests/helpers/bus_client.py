#!/usr/bin/python3
"""A client of another toolkit (python3-dbus) that sends a program's automation objects
calls of every wrong shape and a few right ones, one line per call:
    <label>: <D-Bus error name> <text>    or    <label>: ok <what came back>
Arguments: the class key of the program's running object (C + 32 hex digits)."""
import sys

import dbus

IFACE = 'org.oxel.ole.Dispatch'
VT_I2, VT_I4, VT_BSTR, VT_DISPATCH = 2, 3, 8, 9
VT_ARRAY_I4, VT_BYREF_VARIANT = 0x2003, 0x400C
PEER_ADD, PEER_NEXT, PEER_CHILD, PEER_FAIL = 4, 6, 7, 8

key = sys.argv[1]
bus = dbus.SessionBus()
owner = bus.get_name_owner('org.oxel.ole.Running.' + key)


def obj(path):
    return bus.get_object(owner, path, introspect=False)


def call(label, target, method, signature, *args):
    try:
        reply = target.get_dbus_method(method, IFACE)(*args, signature=signature)
        text = 'ok ' + repr(reply)
    except dbus.DBusException as e:
        text = '%s %s' % (e.get_dbus_name(), e.get_dbus_message())
        reply = None
    print('%s: %s' % (label, text.replace('\n', ' ')), flush=True)
    return reply


def value(vt, v):
    return dbus.Struct((dbus.UInt16(vt), v), signature='qv')


running = obj('/org/oxel/ole/running/' + key)
acquired = call('acquire', running, 'Acquire', '')
doc = obj(str(acquired[1]))
invoke = 'iqa(qv)ai'

# The two calls that once ended the program.
call('byref as (qy)', doc, 'Invoke', invoke, PEER_NEXT, 1,
     [value(VT_BYREF_VARIANT, dbus.Struct((dbus.UInt16(VT_I4), dbus.Byte(1)), signature='qy', variant_level=1))], [])
call('args as ai', doc, 'Invoke', 'iqaiai', PEER_NEXT, 1, [1, 2], [])
# Other wrong shapes of a call.
call('one argument missing', doc, 'Invoke', 'iqa(qv)', PEER_ADD, 1, [])
call('dispid as text', doc, 'Invoke', 'sqa(qv)ai', 'Add', 1, [], [])
call('short as text', doc, 'Invoke', invoke, PEER_ADD, 1,
     [value(VT_I2, dbus.String('two', variant_level=1)), value(VT_I4, dbus.Int32(40, variant_level=1))], [])
call('array as number', doc, 'Invoke', invoke, PEER_NEXT, 1,
     [value(VT_BYREF_VARIANT, dbus.Struct((dbus.UInt16(VT_ARRAY_I4), dbus.Int32(5, variant_level=1)),
                                          signature='qv', variant_level=1))], [])
call('reference in a reference', doc, 'Invoke', invoke, PEER_NEXT, 1,
     [value(VT_BYREF_VARIANT, dbus.Struct((dbus.UInt16(VT_BYREF_VARIANT),
                                           dbus.Struct((dbus.UInt16(VT_I4), dbus.Int32(1, variant_level=1)),
                                                       signature='qv', variant_level=1)),
                                          signature='qv', variant_level=1))], [])
call('object of a stranger', doc, 'Invoke', invoke, PEER_ADD, 1,
     [value(VT_DISPATCH, dbus.Struct((':1.9999', dbus.ObjectPath('/x')), signature='so', variant_level=1))], [])
call('unknown type', doc, 'Invoke', invoke, PEER_ADD, 1, [value(0x4011, dbus.Byte(1, variant_level=1))], [])
call('more names than arguments', doc, 'Invoke', invoke, PEER_ADD, 1, [], [-3, 1])
call('unknown member', doc, 'Invoke', invoke, 99, 1, [], [])
call('raising member', doc, 'Invoke', invoke, PEER_FAIL, 1, [], [])
call('names as text', doc, 'GetIDsOfNames', 's', 'Add')
call('unknown name', doc, 'GetIDsOfNames', 'as', ['Add', 'NoSuchName'])
call('interface as number', doc, 'QueryInterface', 'i', 5)
call('interface not an id', doc, 'QueryInterface', 's', 'not-an-interface')
call('interface not offered', doc, 'QueryInterface', 's', '{00000000-1111-2222-3333-444444444444}')
call('release as text', doc, 'Release', 's', 'one')
call('acquire with an argument', running, 'Acquire', 's', 'x')
call('create as number', obj('/org/oxel/ole/class/C00000000000000000000000000000000'), 'Create', 'u', 1)
call('create unknown class', obj('/org/oxel/ole/class/C00000000000000000000000000000000'), 'Create', 's', '')
call('unknown path', obj('/org/oxel/ole/nothing'), 'Invoke', invoke, PEER_ADD, 1, [], [])
call('unknown object', obj('/org/oxel/ole/object/99999'), 'Invoke', invoke, PEER_ADD, 1, [], [])
# A child object, released, then called.
child = call('child', doc, 'Invoke', invoke, PEER_CHILD, 1, [value(VT_BSTR, dbus.String('kid', variant_level=1))], [])
child_path = str(child[1][1][1])
call('release child', obj(child_path), 'Release', 'u', 1)
call('released object', obj(child_path), 'Invoke', invoke, 1, 2, [], [])
# And the program still answers.
added = call('add', doc, 'Invoke', invoke, PEER_ADD, 1,
             [value(VT_I2, dbus.Int16(2, variant_level=1)), value(VT_I4, dbus.Int32(40, variant_level=1))], [])
if added is not None:
    print('sum: %d' % int(added[1][1]), flush=True)
for label, path in (('running', '/org/oxel/ole/running/' + key), ('class', '/org/oxel/ole/class/' + key),
                    ('object', str(acquired[1]))):
    xml = dbus.Interface(obj(path), 'org.freedesktop.DBus.Introspectable').Introspect()
    names = [m.split('"')[0] for m in xml.split('<method name="')[1:]]
    print('introspect %s: %s' % (label, ' '.join(names)), flush=True)
