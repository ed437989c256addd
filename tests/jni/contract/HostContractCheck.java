import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Collectors;
import java.util.stream.Stream;

/**
 * Checks the reference host app's Java sources against the library, by parsing both:
 *
 * <ul>
 *   <li>every native the Java side declares is a function of Natives.h with the C types of its
 *       Java types, and every native of Natives.h is declared on the Java side;
 *   <li>every static method the library calls (the table of HostMethods.h) is a static method of
 *       the Java sources with that name and JNI signature.
 * </ul>
 *
 * <p>Arguments: the app's Java source root, Natives.h, HostMethods.h, demoClass.h.
 */
public final class HostContractCheck {
    private static final Pattern METHOD = Pattern.compile(
            "((?:\\b(?:public|protected|private|static|native|final|synchronized)\\s+)+)"
                    + "([\\w.]+(?:\\s*\\[\\s*\\])*)\\s+(\\w+)\\s*\\(([^)]*)\\)");
    private static final Pattern IMPORT = Pattern.compile("import\\s+([\\w.]+)\\s*;");
    private static final Pattern PACKAGE = Pattern.compile("package\\s+([\\w.]+)\\s*;");
    private static final Pattern C_NATIVE = Pattern.compile(
            "JNIEXPORT\\s+(\\w+)\\s+JNICALL\\s+(Java_\\w+)\\s*\\(([^)]*)\\)");
    private static final Pattern C_CONSTANT = Pattern.compile(
            "(k\\w+)\\s*=\\s*\"([^\"]*)\"");
    private static final Pattern C_ROW = Pattern.compile(
            "HostMethod\\{\\s*([\\w:]+|\"[^\"]*\")\\s*,\\s*\"(\\w+)\"\\s*,\\s*([\\w:]+|\"[^\"]*\")\\s*"
                    + "(?:,\\s*[\\w:]+\\s*)?\\}");

    private static final Map<String, String> DESCRIPTORS = Map.of(
            "void", "V", "boolean", "Z", "byte", "B", "char", "C", "short", "S",
            "int", "I", "long", "J", "float", "F", "double", "D");
    private static final Map<String, String> C_TYPES = Map.ofEntries(
            Map.entry("V", "void"), Map.entry("Z", "jboolean"), Map.entry("B", "jbyte"),
            Map.entry("C", "jchar"), Map.entry("S", "jshort"), Map.entry("I", "jint"),
            Map.entry("J", "jlong"), Map.entry("F", "jfloat"), Map.entry("D", "jdouble"),
            Map.entry("Ljava/lang/String;", "jstring"), Map.entry("[I", "jintArray"),
            Map.entry("[F", "jfloatArray"), Map.entry("[Z", "jbooleanArray"));

    private static final List<String> problems = new ArrayList<>();

    private HostContractCheck() {}

    /** One static method of the Java sources. */
    private record JavaMethod(String className, String name, String descriptor, boolean isNative,
            List<String> parameterDescriptors, String resultDescriptor) {}

    public static void main(String[] args) throws IOException {
        if (args.length != 4) {
            System.err.println("usage: HostContractCheck JAVA_ROOT Natives.h HostMethods.h demoClass.h");
            System.exit(2);
        }
        List<JavaMethod> java = parseJava(Paths.get(args[0]));
        checkNatives(java, read(Paths.get(args[1])));
        Map<String, String> constants = new HashMap<>();
        collectConstants(read(Paths.get(args[3])), "demoClass::", constants);
        String table = read(Paths.get(args[2]));
        collectConstants(table, "", constants);
        checkHostMethods(java, table, constants);

        for (String problem : problems) {
            System.out.println("FAIL " + problem);
        }
        System.out.println(problems.isEmpty() ? "OK: the app's Java sources match the library"
                                              : "FAILED: " + problems.size() + " mismatches");
        System.exit(problems.isEmpty() ? 0 : 1);
    }

    private static String read(Path file) throws IOException {
        return new String(Files.readAllBytes(file), StandardCharsets.UTF_8);
    }

    private static String withoutComments(String source) {
        return source.replaceAll("(?s)/\\*.*?\\*/", " ").replaceAll("//[^\n]*", " ");
    }

    private static List<JavaMethod> parseJava(Path root) throws IOException {
        List<Path> files;
        try (Stream<Path> walk = Files.walk(root)) {
            files = walk.filter(p -> p.toString().endsWith(".java")).sorted().collect(Collectors.toList());
        }
        // Simple name -> JNI name of every class in the sources.
        Map<String, String> known = new HashMap<>();
        Map<Path, String> sources = new HashMap<>();
        for (Path file : files) {
            String source = withoutComments(read(file));
            sources.put(file, source);
            Matcher pkg = PACKAGE.matcher(source);
            String prefix = pkg.find() ? pkg.group(1).replace('.', '/') + "/" : "";
            String simple = file.getFileName().toString().replace(".java", "");
            known.put(simple, prefix + simple);
        }
        List<JavaMethod> methods = new ArrayList<>();
        for (Path file : files) {
            String source = sources.get(file);
            String simple = file.getFileName().toString().replace(".java", "");
            Map<String, String> types = new HashMap<>(known);
            Matcher imports = IMPORT.matcher(source);
            while (imports.find()) {
                String full = imports.group(1);
                types.put(full.substring(full.lastIndexOf('.') + 1), full.replace('.', '/'));
            }
            Matcher m = METHOD.matcher(source);
            while (m.find()) {
                List<String> modifiers = List.of(m.group(1).trim().split("\\s+"));
                if (!modifiers.contains("static")) {
                    continue;
                }
                List<String> parameters = new ArrayList<>();
                String list = m.group(4).trim();
                if (!list.isEmpty()) {
                    for (String parameter : list.split(",")) {
                        String p = parameter.trim().replaceAll("^final\\s+", "");
                        String type = p.substring(0, p.lastIndexOf(' ')).trim();
                        parameters.add(descriptor(type, types));
                    }
                }
                String result = descriptor(m.group(2), types);
                methods.add(new JavaMethod(known.get(simple), m.group(3),
                        "(" + String.join("", parameters) + ")" + result,
                        modifiers.contains("native"), parameters, result));
            }
        }
        return methods;
    }

    private static String descriptor(String type, Map<String, String> types) {
        String t = type.replaceAll("\\s+", "");
        if (t.endsWith("[]")) {
            return "[" + descriptor(t.substring(0, t.length() - 2), types);
        }
        if (DESCRIPTORS.containsKey(t)) {
            return DESCRIPTORS.get(t);
        }
        String full = t.contains(".") ? t.replace('.', '/') : types.getOrDefault(t, "java/lang/" + t);
        return "L" + full + ";";
    }

    // JNI short name: Java_<class>_<method>, '/' as '_', '_' as "_1".
    private static String mangle(String className, String name) {
        return "Java_" + className.replace("_", "_1").replace('/', '_') + "_" + name.replace("_", "_1");
    }

    private static void checkNatives(List<JavaMethod> java, String header) {
        Map<String, String> library = new TreeMap<>();
        Matcher m = C_NATIVE.matcher(withoutComments(header));
        while (m.find()) {
            String parameters = m.group(3).replaceAll("\\s+", " ").trim();
            // Parameter names, if any, are not part of the type.
            List<String> types = new ArrayList<>();
            for (String p : parameters.split(",")) {
                types.add(p.trim().split(" ")[0]);
            }
            library.put(m.group(2), m.group(1) + " (" + String.join(", ", types) + ")");
        }
        TreeSet<String> declared = new TreeSet<>();
        for (JavaMethod method : java) {
            if (!method.isNative()) {
                continue;
            }
            String symbol = mangle(method.className(), method.name());
            declared.add(symbol);
            List<String> types = new ArrayList<>(List.of("JNIEnv*", "jclass"));
            for (String p : method.parameterDescriptors()) {
                types.add(C_TYPES.getOrDefault(p, "jobject"));
            }
            String expected = C_TYPES.getOrDefault(method.resultDescriptor(), "jobject") + " ("
                    + String.join(", ", types) + ")";
            String actual = library.get(symbol);
            if (actual == null) {
                problems.add("native " + method.className() + "." + method.name() + " "
                        + method.descriptor() + " is not in Natives.h (" + symbol + ")");
            } else if (!actual.equals(expected)) {
                problems.add("native " + method.className() + "." + method.name() + ": Java "
                        + expected + ", Natives.h " + actual);
            }
        }
        for (String symbol : library.keySet()) {
            if (!declared.contains(symbol)) {
                problems.add(symbol + " of Natives.h is not declared native in the Java sources");
            }
        }
        System.out.println("natives: " + declared.size() + " in the Java sources, " + library.size()
                + " in Natives.h");
    }

    private static void collectConstants(String header, String prefix, Map<String, String> into) {
        Matcher m = C_CONSTANT.matcher(withoutComments(header));
        while (m.find()) {
            into.put(prefix + m.group(1), m.group(2));
        }
    }

    private static String value(String token, Map<String, String> constants) {
        if (token.startsWith("\"")) {
            return token.substring(1, token.length() - 1);
        }
        String v = constants.get(token);
        if (v == null) {
            problems.add("HostMethods.h: unknown constant " + token);
            return "?";
        }
        return v;
    }

    private static void checkHostMethods(List<JavaMethod> java, String table,
            Map<String, String> constants) {
        Matcher m = C_ROW.matcher(withoutComments(table));
        int rows = 0;
        while (m.find()) {
            ++rows;
            String cls = value(m.group(1), constants);
            String name = m.group(2);
            String signature = value(m.group(3), constants);
            boolean found = java.stream().anyMatch(j -> !j.isNative() && j.className().equals(cls)
                    && j.name().equals(name) && j.descriptor().equals(signature));
            if (!found) {
                String offered = java.stream()
                        .filter(j -> j.className().equals(cls) && j.name().equals(name))
                        .map(JavaMethod::descriptor)
                        .collect(Collectors.joining(", "));
                problems.add("the library calls static " + cls + "." + name + " " + signature
                        + "; the Java sources have " + (offered.isEmpty() ? "no such method" : offered));
            }
        }
        if (rows == 0) {
            problems.add("HostMethods.h: no HostMethod rows found");
        }
        System.out.println("static methods the library calls: " + rows);
    }
}
