package com.tav.testing;

import java.lang.invoke.MethodType;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.List;

/** Every call that the native library makes into the app's Java doubles, in order. */
public final class CallLog {
    private static final List<String[]> calls = new ArrayList<>();
    private static boolean failNext = false;

    private CallLog() {}

    /**
     * Records a call of {@code owner.method}: the class path, the method name, the JNI descriptor
     * of the one method of that name the class declares, then the arguments as text.
     */
    public static synchronized void record(Class<?> owner, String method, Object... args) {
        String[] entry = new String[3 + args.length];
        entry[0] = owner.getName().replace('.', '/');
        entry[1] = method;
        entry[2] = descriptorOf(owner, method);
        for (int i = 0; i < args.length; ++i) {
            entry[3 + i] = args[i] == null ? "<null>" : args[i].toString();
        }
        calls.add(entry);
        if (failNext) {
            failNext = false;
            throw new IllegalStateException("failing " + method + " as asked");
        }
    }

    private static String descriptorOf(Class<?> owner, String method) {
        String found = "<none>";
        for (Method m : owner.getDeclaredMethods()) {
            if (m.getName().equals(method)) {
                if (!found.equals("<none>")) return "<overloaded>";
                found = MethodType.methodType(m.getReturnType(), m.getParameterTypes()).toMethodDescriptorString();
            }
        }
        return found;
    }

    /** The next recorded call throws after it is recorded. */
    public static synchronized void failNextCall() {
        failNext = true;
    }

    public static synchronized int count() {
        return calls.size();
    }

    public static synchronized String[] entry(int index) {
        return calls.get(index);
    }

    public static synchronized void clear() {
        calls.clear();
        failNext = false;
    }
}
